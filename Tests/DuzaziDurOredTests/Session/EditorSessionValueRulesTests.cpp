/*
 * Checks the limits on property values from two sides: an edit that brings in a value outside them
 * is refused, while such values already in the file stay and do not block other edits. Both tests
 * open a session on a page with three nodes, select a node and send a whole style, layout or image
 * transform through the updateSelected calls. Since a call carries unchanged fields along with the
 * changed one, the rules must tell a new bad value from one already stored.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::attach;
using test_support::makeNode;

using RuleEdit = std::function<void(EditorSession&, const DesignNode&)>;

// Turns a change to one style field into a full edit: it copies the node's style, applies the
// change and submits the whole copy. The callback is captured by value because the returned edit
// runs after this call has ended. The update goes to the selection, so the node passed in has to
// be the selected one.
RuleEdit styleRuleEdit(std::function<void(StyleProperties&)> change) {
    return [change](EditorSession& session, const DesignNode& node) {
        StyleProperties style = node.authored.style;
        change(style);
        session.updateSelectedStyle(style);
    };
}

// The layout counterpart of styleRuleEdit, with the same need for the node to be selected.
RuleEdit layoutRuleEdit(std::function<void(LayoutProperties&)> change) {
    return [change](EditorSession& session, const DesignNode& node) {
        LayoutProperties layout = node.authored.layout;
        change(layout);
        session.updateSelectedLayout(layout);
    };
}

class EditorSessionValueRulesTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // page (fixed) > box (rect), label (text), photo (image of the asset "shot").
    static ZentikProject pageWithThreeNodes() {
        ZentikProject project = projectWithPage("page");
        attach(project.document, NodeID("page"), makeNode("box", NodeType::rect));
        DesignNode label = makeNode("label", NodeType::text);
        label.authored.text = "Hello";
        label.authored.style.fontSize = 16;
        attach(project.document, NodeID("page"), label);
        DesignNode photo = makeNode("photo", NodeType::image);
        photo.authored.imageAssetId = AssetID("shot");
        attach(project.document, NodeID("page"), photo);
        // Registers the asset that the photo refers to, so its id has an entry in the document.
        project.document.assets.insert(
            ImageAsset{AssetID("shot"), "Shot", AssetSource::embeddedData({1, 2, 3})});
        return project;
    }

    std::unique_ptr<EditorSession> sessionOn(ZentikProject project) {
        // The counter is raised on use, giving w-0, w-1 and so on, so two sessions of one test do
        // not share a folder.
        return openedIn(makeSession(), workspaceHolding("w-" + std::to_string(workspaces_++),
                                                        std::move(project), "a.zentik"));
    }

    // GoogleTest builds a new fixture object for each test, so the count starts at 0 again.
    int workspaces_ = 0;
};

// An edit the renderers could not draw, or that leaves a page without an area, is refused with the rule's
// text; the document stays as it was and nothing waits to be saved.
TEST_F(EditorSessionValueRulesTest, PropertyEditsRefuseValuesOutsideTheRules) {
    struct Row {
        std::string name;
        std::string nodeId;
        RuleEdit edit;
        std::string message;
    };
    // By the wording of the messages the upper limits are inclusive, so 1000000 itself is within
    // them. The page rows expect the page's own rule, which speaks of the resolved size and not of
    // a single field.
    const std::vector<Row> rows = {
        {"page width 0", "page",
         layoutRuleEdit([](LayoutProperties& layout) { layout.width = Dimension::fixed(0); }),
         "Page 'page' has non-positive resolved size."},
        {"negative page height", "page",
         layoutRuleEdit([](LayoutProperties& layout) { layout.height = Dimension::fixed(-1); }),
         "Page 'page' has non-positive resolved size."},
        {"huge width", "box",
         layoutRuleEdit([](LayoutProperties& layout) { layout.width = Dimension::fixed(1e300); }),
         "Node 'box' has invalid layout. width fixed value must be less than or equal to 1000000."},
        {"huge stroke width", "box", styleRuleEdit([](StyleProperties& style) { style.strokeWidth = 1e300; }),
         "Node 'box' has invalid style. strokeWidth must be less than or equal to 1000000."},
        {"negative text size", "label", styleRuleEdit([](StyleProperties& style) { style.fontSize = -5; }),
         "Node 'label' has invalid style. fontSize must be greater than 0."},
        {"huge text size", "label", styleRuleEdit([](StyleProperties& style) { style.fontSize = 1e300; }),
         "Node 'label' has invalid style. fontSize must be less than or equal to 1000000."},
        {"largest weight", "label", styleRuleEdit([](StyleProperties& style) {
             // The value has to be compared at full width: cut to 32 bits it would read as -1 and
             // slip under the upper limit.
             style.fontWeight = std::numeric_limits<std::int64_t>::max();
         }),
         "Node 'label' has invalid style. fontWeight must be less than or equal to 1000."},
        {"huge image scale", "photo",
         [](EditorSession& session, const DesignNode&) {
             session.updateSelectedImageTransform(ImageTransform{0, 0, 1e300});
         },
         "Node 'photo' has invalid image crop. scale must be less than or equal to 1000000."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionOn(pageWithThreeNodes());
        session->select(NodeID(row.nodeId));
        // A copy, used both as the source of the node's present values and as the state to compare
        // with afterwards.
        const DesignDocument before = session->document();

        try {
            row.edit(*session, *before.find(NodeID(row.nodeId)));
            // Records a failure without leaving the test, so the comparisons below still run.
            ADD_FAILURE() << "no error";
        } catch (const CommandError& error) {
            EXPECT_EQ(error.what(), row.message);
        }
        EXPECT_EQ(session->document(), before);
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    }
}

// A file may already hold values outside the rules: it opens as it is, and edits of other fields go through
// and keep those values.
TEST_F(EditorSessionValueRulesTest, StoredValuesOutsideTheRulesSurviveOtherEdits) {
    ZentikProject project = pageWithThreeNodes();
    // Written straight into the document, not through a session, so the values arrive the way a
    // file brings them.
    project.document.nodesById.update(NodeID("label"), [](DesignNode& node) {
        node.authored.style.fontSize = -5;
        node.authored.style.fontWeight = 5000;
    });
    project.document.nodesById.update(NodeID("box"), [](DesignNode& node) {
        node.authored.layout.width = Dimension::fixed(-20);
        node.authored.layout.gap = -3;
    });
    project.document.nodesById.update(NodeID("photo"),
                                      [](DesignNode& node) { node.authored.imageTransform.scale = 5e6; });
    const std::unique_ptr<EditorSession> session = sessionOn(project);
    ASSERT_EQ(session->document(), project.document);

    session->select(NodeID("label"));
    // Carries size -5 and weight 5000 along with the new fill; the update goes through because
    // those two equal what is stored.
    StyleProperties labelFill = session->document().find(NodeID("label"))->authored.style;
    labelFill.fill = Paint::solid("#FF0000");
    session->updateSelectedStyle(labelFill);
    session->select(NodeID("box"));
    // Width -20 and gap -3 travel along in the same way while only x changes.
    LayoutProperties boxLayout = session->document().find(NodeID("box"))->authored.layout;
    boxLayout.x = 12;
    session->updateSelectedLayout(boxLayout);
    session->select(NodeID("photo"));
    // Scale 5e6 is above the limit of 1000000 but equals the stored scale, so only the 4 is new.
    session->updateSelectedImageTransform(ImageTransform{4, 0, 5e6});

    const DesignDocument& edited = session->document();
    const StyleProperties& labelStyle = edited.find(NodeID("label"))->authored.style;
    EXPECT_EQ(labelStyle.fill, Paint::solid("#FF0000"));
    EXPECT_EQ(labelStyle.fontSize, -5);
    EXPECT_EQ(labelStyle.fontWeight, 5000);
    EXPECT_EQ(edited.find(NodeID("box"))->authored.layout, boxLayout);
    EXPECT_EQ(edited.find(NodeID("photo"))->authored.imageTransform, (ImageTransform{4, 0, 5e6}));
    // Reads the project back, since the values outside the rules have to survive saving too.
    const DesignDocument saved = savedProject(*session).document;
    EXPECT_EQ(saved.find(NodeID("label"))->authored.style, labelStyle);
    EXPECT_EQ(saved.find(NodeID("box"))->authored.layout, boxLayout);
}

} // namespace
} // namespace zentik
