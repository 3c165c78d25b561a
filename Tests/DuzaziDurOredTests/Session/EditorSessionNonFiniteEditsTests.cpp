#include "DesignCommands/CommandErrors.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::attach;
using test_support::makeNode;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

class EditorSessionNonFiniteEditsTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // page > box (rect), photo (image of the asset "shot").
    static ZentikProject boxAndPhoto() {
        ZentikProject project = projectWithPage("page");
        attach(project.document, NodeID("page"), makeNode("box", NodeType::rect));
        DesignNode photo = makeNode("photo", NodeType::image);
        photo.authored.imageAssetId = AssetID("shot");
        attach(project.document, NodeID("page"), photo);
        project.document.assets.insert(
            ImageAsset{AssetID("shot"), "Shot", AssetSource::embeddedData({1, 2, 3})});
        return project;
    }
};

// A number no project file can hold is refused by the command itself, so the edit stores nothing, leaves
// nothing unsaved, and the next edit saves a file that decodes and validates.
TEST_F(EditorSessionNonFiniteEditsTest, PropertyEditsRefuseNumbersAFileCannotHold) {
    struct Row {
        std::string name;
        std::string nodeId;
        std::function<void(EditorSession&, const DesignNode&)> edit;
    };
    const std::vector<Row> rows = {
        {"NaN opacity", "box",
         [](EditorSession& s, const DesignNode& node) {
             StyleProperties style = node.authored.style;
             style.opacity = nan;
             s.updateSelectedStyle(style);
         }},
        {"infinite font size", "box",
         [](EditorSession& s, const DesignNode& node) {
             StyleProperties style = node.authored.style;
             style.fontSize = infinity;
             s.updateSelectedStyle(style);
         }},
        {"NaN shadow blur", "box",
         [](EditorSession& s, const DesignNode& node) {
             StyleProperties style = node.authored.style;
             style.effects.push_back(StyleEffect{.color = ColorValue("#000000"), .blur = nan, .opacity = 1});
             s.updateSelectedStyle(style);
         }},
        {"infinite gradient radius", "box",
         [](EditorSession& s, const DesignNode& node) {
             StyleProperties style = node.authored.style;
             style.fill = Paint::radialGradient({}, Point{0.5, 0.5}, infinity);
             s.updateSelectedStyle(style);
         }},
        {"infinite width", "box",
         [](EditorSession& s, const DesignNode& node) {
             LayoutProperties layout = node.authored.layout;
             layout.width = Dimension::fixed(infinity);
             s.updateSelectedLayout(layout);
         }},
        {"NaN x", "box",
         [](EditorSession& s, const DesignNode& node) {
             LayoutProperties layout = node.authored.layout;
             layout.x = nan;
             s.updateSelectedLayout(layout);
         }},
        {"infinite padding", "box",
         [](EditorSession& s, const DesignNode& node) {
             LayoutProperties layout = node.authored.layout;
             layout.padding = Insets(infinity);
             s.updateSelectedLayout(layout);
         }},
        {"NaN constraint reference", "box",
         [](EditorSession& s, const DesignNode& node) {
             LayoutProperties layout = node.authored.layout;
             layout.constraints.referenceSize = Size{nan, 100};
             s.updateSelectedLayout(layout);
         }},
        {"NaN image offset", "photo",
         [](EditorSession& s, const DesignNode&) {
             s.updateSelectedImageTransform(ImageTransform{nan, 0, 1});
         }},
        {"infinite image scale", "photo",
         [](EditorSession& s, const DesignNode&) {
             s.updateImageTransform(NodeID("photo"), ImageTransform{0, 0, infinity});
         }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = openedIn(
            makeSession(), workspaceHolding("w-" + std::to_string(index++), boxAndPhoto(), "a.zentik"));
        session->select(NodeID(row.nodeId));
        const DesignDocument before = session->document();

        try {
            row.edit(*session, *before.find(NodeID(row.nodeId)));
            ADD_FAILURE() << "no error";
        } catch (const CommandError& error) {
            EXPECT_EQ(error, CommandError::nonFiniteNumber(NodeID(row.nodeId)));
        }
        EXPECT_EQ(session->document(), before);
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());

        session->renameNode(NodeID(row.nodeId), "Renamed");
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        const ZentikProject saved = savedProject(*session);
        EXPECT_NO_THROW(saved.document.validateTreeIntegrity());
        EXPECT_EQ(saved.document.find(NodeID(row.nodeId))->name, "Renamed");
    }
}

} // namespace
} // namespace zentik
