/*
 * Feeds NaN and infinity into a session's style, layout and image transform edits and checks that
 * the command refuses them without side effects. Each table row opens its own workspace, selects a
 * node, runs one edit and expects the error that names that node. A rename then follows on the
 * same session, and the saved project is read back, which shows that the refused edit left neither
 * the session nor the file unusable.
 */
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

// NaN compares unequal even to itself, so a document that had stored one could not be checked by
// equality; the test compares against a snapshot taken while all numbers are still finite.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using Edit = std::function<void(EditorSession&, const DesignNode&)>;

// An edit of the selected node's style or layout, changed from the stored one by `change`.
Edit styleEdit(std::function<void(StyleProperties&)> change) {
    // `change` is captured by value because the returned edit is run long after this function's
    // parameter is gone. The edit alters a copy of the node's style and hands the whole style to
    // the session, so fields that `change` leaves alone keep their stored values.
    return [change](EditorSession& session, const DesignNode& node) {
        StyleProperties style = node.authored.style;
        change(style);
        session.updateSelectedStyle(style);
    };
}

Edit layoutEdit(std::function<void(LayoutProperties&)> change) {
    return [change](EditorSession& session, const DesignNode& node) {
        LayoutProperties layout = node.authored.layout;
        change(layout);
        session.updateSelectedLayout(layout);
    };
}

class EditorSessionNonFiniteEditsTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // page > box (rect), photo (image of the asset "shot").
    static ZentikProject boxAndPhoto() {
        // Box and photo both hang directly under the page, so a row can select either by its id.
        // The asset is inserted along with the node because the photo refers to it by the id
        // "shot".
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
        Edit edit;
    };
    const std::vector<Row> rows = {
        {"NaN opacity", "box", styleEdit([](StyleProperties& style) { style.opacity = nan; })},
        {"infinite font size", "box", styleEdit([](StyleProperties& style) { style.fontSize = infinity; })},
        {"NaN shadow blur", "box", styleEdit([](StyleProperties& style) {
             // Colour and opacity are valid here, so the blur is the one value that can cause the
             // refusal.
             style.effects.push_back(StyleEffect{.color = ColorValue("#000000"), .blur = nan, .opacity = 1});
         })},
        {"infinite gradient radius", "box", styleEdit([](StyleProperties& style) {
             style.fill = Paint::radialGradient({}, Point{0.5, 0.5}, infinity);
         })},
        {"infinite width", "box",
         layoutEdit([](LayoutProperties& layout) { layout.width = Dimension::fixed(infinity); })},
        {"NaN x", "box", layoutEdit([](LayoutProperties& layout) { layout.x = nan; })},
        {"infinite padding", "box",
         layoutEdit([](LayoutProperties& layout) { layout.padding = Insets(infinity); })},
        {"NaN constraint reference", "box", layoutEdit([](LayoutProperties& layout) {
             // One bad component is enough: the height of 100 is finite, the width is not.
             layout.constraints.referenceSize = Size{nan, 100};
         })},
        {"NaN image offset", "photo",
         [](EditorSession& s, const DesignNode&) {
             s.updateSelectedImageTransform(ImageTransform{nan, 0, 1});
         }},
        {"infinite image scale", "photo",
         [](EditorSession& s, const DesignNode&) {
             // Unlike the row before it, this call names its node instead of using the selection,
             // so both entry points to the image transform are covered.
             s.updateImageTransform(NodeID("photo"), ImageTransform{0, 0, infinity});
         }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The running index gives the rows separate folders, "w-0" to "w-9", so no row finds a
        // file that an earlier one saved.
        const std::unique_ptr<EditorSession> session = openedIn(
            makeSession(), workspaceHolding("w-" + std::to_string(index++), boxAndPhoto(), "a.zentik"));
        session->select(NodeID(row.nodeId));
        // This is a copy, not a reference: it serves as the expected document afterwards, and the
        // node passed to the edit points into it, so that node stays valid whatever the session
        // does to its own document.
        const DesignDocument before = session->document();

        try {
            row.edit(*session, *before.find(NodeID(row.nodeId)));
            // Reached only when the edit did not throw. The failure is not fatal, so the state
            // checks below still run and show what was stored.
            ADD_FAILURE() << "no error";
        } catch (const CommandError& error) {
            EXPECT_EQ(error, CommandError::nonFiniteNumber(NodeID(row.nodeId)));
        }
        EXPECT_EQ(session->document(), before);
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());

        // The rename is saved at once, so nothing is unsaved right after it. Had the refused
        // number stayed in the document, this save would have to write it.
        session->renameNode(NodeID(row.nodeId), "Renamed");
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        const ZentikProject saved = savedProject(*session);
        EXPECT_NO_THROW(saved.document.validateTreeIntegrity());
        EXPECT_EQ(saved.document.find(NodeID(row.nodeId))->name, "Renamed");
    }
}

} // namespace
} // namespace zentik
