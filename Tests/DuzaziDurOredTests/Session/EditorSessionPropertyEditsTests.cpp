/*
 * Checks that property edits made through an editor session (text, style, layout, images,
 * constraints, alignment, hidden and locked flags) change the document as one labelled undo step,
 * or leave it alone. Builder functions make a small document, the fixture opens a session on it
 * with a given selection, and table rows supply the edit to run. Results are read back from the
 * session's document and from its command bus, which counts the undo steps. An edit ends in one of
 * three ways: a guard drops it silently, it records a step, or its command error reaches the
 * caller. The last tests look up the editable text under a point.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DuzaziDurOredTests/EditorSessionFixture.hpp"
#include "DuzaziDurOredTests/EditorSessionTestAccess.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using Access = EditorSessionTestAccess;

// A node placed freely in its parent at x, y with a fixed size.
DesignNode propertyEditsPlacedNode(const std::string& id, NodeType type, double x, double y, double width,
                                   double height, PositioningMode positioning = PositioningMode::absolute) {
    return test_support::placedNode(id, type, Rect{x, y, width, height}, positioning);
}

// The fixed 200 x 40 size matters to the point lookups further down. In a card at 100, 100, a text
// placed at 10, 10 covers 110 to 310 across and 110 to 150 down in page coordinates.
DesignNode propertyEditsText(const std::string& id, const std::string& text, double x, double y) {
    DesignNode node = propertyEditsPlacedNode(id, NodeType::text, x, y, 200, 40);
    node.authored.text = text;
    return node;
}

// page > texts "title" and "subtitle", rects "box", "box-2", "box-3" (absolute, 100 x 50), a hidden rect
// "hidden-box", a locked rect "locked-box" and an image "photo" showing asset "asset-a" of two.
DesignDocument propertyEditsDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page"));
    const NodeID page("page");
    attach(document, page, propertyEditsText("title", "Hello", 20, 20));
    attach(document, page, propertyEditsText("subtitle", "World", 20, 80));
    // The three boxes are equally wide but unevenly spaced: the gap is 190 from "box" (ends at
    // 110) to "box-2" (starts at 300), and 300 from "box-2" (ends at 400) to "box-3" (starts at
    // 700). Distributing them therefore has something to move, and the expected x of "box-2"
    // depends on these numbers.
    attach(document, page, propertyEditsPlacedNode("box", NodeType::rect, 10, 200, 100, 50));
    attach(document, page, propertyEditsPlacedNode("box-2", NodeType::rect, 300, 260, 100, 50));
    attach(document, page, propertyEditsPlacedNode("box-3", NodeType::rect, 700, 320, 100, 50));
    // The hidden and the locked rect start with their flag already set, so rows can test clearing
    // a flag as well as setting one that needs no change.
    DesignNode hidden = propertyEditsPlacedNode("hidden-box", NodeType::rect, 10, 500, 100, 50);
    hidden.authored.isHidden = true;
    attach(document, page, hidden);
    DesignNode locked = propertyEditsPlacedNode("locked-box", NodeType::rect, 200, 500, 100, 50);
    locked.authored.isLocked = true;
    attach(document, page, locked);
    // "asset-b" is shown by no node at first and is the asset that the replace rows switch to.
    // Both assets have the same source, so the checks compare ids.
    for (const char* asset : {"asset-a", "asset-b"}) {
        document.assets.insert(
            ImageAsset{.id = AssetID(asset),
                       .name = CanonicalText(asset),
                       .source = AssetSource::remoteURL(CanonicalText("https://a/b.png"))});
    }
    DesignNode photo = propertyEditsPlacedNode("photo", NodeType::image, 400, 500, 120, 80);
    photo.authored.imageAssetId = AssetID("asset-a");
    attach(document, page, photo);
    return document;
}

// Looks a node up by id and throws when it is missing, so a wrong id in a row ends the test with a
// message instead of a null dereference. The reference points into the session's document, so
// callers compare it at once or copy from it rather than hold it across an edit.
const DesignNode& propertyEditsNode(const EditorSession& session, const std::string& id) {
    const DesignNode* node = session.document().find(NodeID(id));
    if (node == nullptr) {
        throw std::logic_error("no node " + id);
    }
    return *node;
}

// Opens sessions on the sample document, or on another one passed in. The document is taken by
// value and moved into the bootstrap, so sessions share no state and a row can edit its own
// freely.
class EditorSessionPropertyEditsTest : public test_support::EditorSessionFixture {
  protected:
    // The document laid out, the selection set without moving the page.
    std::unique_ptr<EditorSession> sessionSelecting(const std::vector<std::string>& ids,
                                                    DesignDocument document = propertyEditsDocument()) {
        // The size given here is what gets the document laid out from the start. Constraint edits
        // and point lookups need that layout; a session made without it has an empty resolved
        // layout.
        std::unique_ptr<EditorSession> session =
            makeSession(EditorBootstrapState("Edits", std::move(document), Size{1080, 1350}));
        // The order of the ids is kept because it carries meaning: the last one is the primary
        // node, the one that single-node edits such as text act on. Ids that name no node are
        // passed on too, as the "ghost" rows need.
        std::vector<NodeID> selected;
        for (const std::string& id : ids) {
            selected.emplace_back(id);
        }
        session->select(selected);
        return session;
    }
};

// One edit that must have no effect. An empty selection means that nothing is selected when the
// edit runs.
struct PropertyEditsGuardRow {
    std::string name;
    std::vector<std::string> selection;
    std::function<void(EditorSession&)> edit;
};

// Edits whose precondition fails return quietly: no exception, no undo step, and the same document
// and selection as before. Compare CommandErrorsPropagate, where the edit is sent on and its
// command fails.
TEST_F(EditorSessionPropertyEditsTest, FailedGuardsDispatchNothing) {
    // The rows cover different reasons to stop: nothing selected, a primary node of the wrong
    // type, an unknown id, too few nodes (aligning takes more than one, distributing more than
    // two), and flags that already have the wanted value. In "hide what is hidden" the page is
    // passed over and the rect is hidden already, so nothing is left to change.
    const std::vector<PropertyEditsGuardRow> rows = {
        {"text of a rectangle", {"box"}, [](EditorSession& s) { s.updateSelectedText("New"); }},
        {"text of nothing", {}, [](EditorSession& s) { s.updateSelectedText("New"); }},
        {"text of a rectangle by id", {}, [](EditorSession& s) { s.updateText(NodeID("box"), "New"); }},
        {"text of a missing node", {}, [](EditorSession& s) { s.updateText(NodeID("ghost"), "New"); }},
        {"style of nothing", {}, [](EditorSession& s) { s.updateSelectedStyle(StyleProperties{}); }},
        {"layout of nothing", {}, [](EditorSession& s) { s.updateSelectedLayout(LayoutProperties{}); }},
        {"asset of a rectangle",
         {"box"},
         [](EditorSession& s) { s.replaceSelectedImageAsset(AssetID("asset-b")); }},
        {"content mode of a text",
         {"title"},
         [](EditorSession& s) { s.updateSelectedImageContentMode(ImageContentMode::fill); }},
        {"crop of a rectangle",
         {"box"},
         [](EditorSession& s) {
             // The primary node exists but is no image, so the edit stops before a command is
             // sent. The crop by id makes no such check, and there the same rect leads to an
             // invalidNodeType error.
             s.updateSelectedImageTransform(ImageTransform{1, 2, 3});
         }},
        {"crop of a missing primary",
         {"ghost"},
         [](EditorSession& s) {
             // The selection crop looks its node up first, so an unknown id counts as nothing to
             // edit. Style and layout edits on the same selection skip that lookup and throw
             // nodeNotFound.
             s.updateSelectedImageTransform(ImageTransform{1, 2, 3});
         }},
        {"constraints of a missing primary",
         {"ghost"},
         [](EditorSession& s) {
             // A constraints edit keeps the rest of the node's layout, so it has to find the node
             // before it can build the new value; with no such node it gives up.
             s.updateSelectedConstraints(HorizontalConstraint::right, VerticalConstraint::bottom);
         }},
        {"align one node", {"box"}, [](EditorSession& s) { s.alignSelection(AlignEdge::leading); }},
        {"distribute two nodes",
         {"box", "box-2"},
         [](EditorSession& s) { s.distributeSelection(DistributeAxis::horizontal); }},
        {"hide what is hidden", {"page", "hidden-box"}, [](EditorSession& s) { s.setSelectionHidden(true); }},
        {"unlock what is unlocked", {"box"}, [](EditorSession& s) { s.setSelectionLocked(false); }},
        {"show nothing", {}, [](EditorSession& s) { s.setSelectionHidden(false); }},
    };
    // Each row gets a fresh session, so the expected undo count of zero cannot be blurred by an
    // earlier row.
    for (const PropertyEditsGuardRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionSelecting(row.selection);
        // The snapshot is a copy, not a reference. A reference would follow the edit and make the
        // comparison below pass whatever happened.
        const DesignDocument before = session->document();
        const SelectionState selection = session->selection();
        EXPECT_NO_THROW(row.edit(*session));
        EXPECT_EQ(session->document(), before);
        EXPECT_EQ(Access::commandBus(*session).undoCount(), 0U);
        EXPECT_FALSE(session->canUndo());
        EXPECT_EQ(session->selection(), selection);
    }
}

// One edit that must succeed, with the undo label it records and a check of its effect. The common
// checks, such as selection and undo, stay in the test's loop.
struct PropertyEditsStepRow {
    std::string name;
    std::vector<std::string> selection;
    std::function<void(EditorSession&)> edit;
    std::string label;
    // Holds for the edited document.
    std::function<void(const EditorSession&)> check;
};

// Runs every successful edit through the same sequence: snapshot, edit, check of the effect, one
// step with the right label, unchanged selection, page and tool, then an undo that brings the
// whole document back.
TEST_F(EditorSessionPropertyEditsTest, EachEditIsOneLabelledStep) {
    const StyleProperties style = StyleProperties::withColors(ColorValue::black, ColorValue::white, 0.5, 8);
    // The temporary session lives until the end of this full expression, which is long enough
    // because the layout is copied out of it. Starting from the real layout of "box" means that
    // only x differs, 42 instead of 10.
    LayoutProperties layout = propertyEditsNode(*sessionSelecting({}), "box").authored.layout;
    layout.x = 42;
    // Aligning on the leading edge puts "box-2" at 10, the smallest x in the selection.
    // Distributing evens out the gaps between the outer nodes: the span from 10 to 800 is 790,
    // less three widths of 100 leaves 490, so both gaps are 245 and "box-2" lands at 10 + 100 +
    // 245 = 355. The ids are selected out of spatial order there, so the result must come from the
    // positions. Some rows capture "style" and "layout" by reference, so both have to be declared
    // before the table.
    const std::vector<PropertyEditsStepRow> rows = {
        {"text of the last of two texts",
         {"title", "subtitle"},
         [](EditorSession& s) { s.updateSelectedText("Changed"); },
         "Update text",
         [](const EditorSession& s) {
             // With two texts selected only the last one, the primary, takes the new text; "title"
             // has to keep its own.
             EXPECT_EQ(propertyEditsNode(s, "subtitle").authored.text, "Changed");
             EXPECT_EQ(propertyEditsNode(s, "title").authored.text, "Hello");
         }},
        {"text by id",
         {"box"},
         [](EditorSession& s) { s.updateText(NodeID("title"), ""); },
         "Update text",
         [](const EditorSession& s) { EXPECT_EQ(propertyEditsNode(s, "title").authored.text, ""); }},
        {"style",
         {"title", "box"},
         [&style](EditorSession& s) { s.updateSelectedStyle(style); },
         "Update style",
         [&style](const EditorSession& s) { EXPECT_EQ(propertyEditsNode(s, "box").authored.style, style); }},
        {"image asset",
         {"photo"},
         [](EditorSession& s) { s.replaceSelectedImageAsset(AssetID("asset-b")); },
         "Replace image asset",
         [](const EditorSession& s) {
             EXPECT_EQ(propertyEditsNode(s, "photo").authored.imageAssetId, AssetID("asset-b"));
         }},
        {"content mode",
         {"photo"},
         [](EditorSession& s) { s.updateSelectedImageContentMode(ImageContentMode::stretch); },
         "Update image content mode",
         [](const EditorSession& s) {
             EXPECT_EQ(propertyEditsNode(s, "photo").authored.imageContentMode, ImageContentMode::stretch);
         }},
        {"crop of the selection",
         {"photo"},
         [](EditorSession& s) {
             s.updateSelectedImageTransform(ImageTransform{4, -6, 2});
         },
         "Update image crop",
         [](const EditorSession& s) {
             // The extra parentheses are needed: without them the preprocessor would split the
             // macro's arguments at the commas inside the braces.
             EXPECT_EQ(propertyEditsNode(s, "photo").authored.imageTransform, (ImageTransform{4, -6, 2}));
         }},
        {"crop by id",
         {},
         [](EditorSession& s) {
             // Nothing is selected in this row, so the change can only come from the id that is
             // passed in.
             s.updateImageTransform(NodeID("photo"), {0, 0, 3});
         },
         "Update image crop",
         [](const EditorSession& s) {
             EXPECT_EQ(propertyEditsNode(s, "photo").authored.imageTransform, (ImageTransform{0, 0, 3}));
         }},
        {"layout",
         {"box"},
         [&layout](EditorSession& s) { s.updateSelectedLayout(layout); },
         "Update layout",
         [&layout](const EditorSession& s) {
             // The whole layout is compared, so a field lost or reset on the way would show as
             // well as a wrong x.
             EXPECT_EQ(propertyEditsNode(s, "box").authored.layout, layout);
         }},
        {"align on the leading edge",
         {"box-2", "box"},
         [](EditorSession& s) { s.alignSelection(AlignEdge::leading); },
         "Align nodes",
         [](const EditorSession& s) { EXPECT_EQ(propertyEditsNode(s, "box-2").authored.layout.x, 10); }},
        {"distribute horizontally",
         {"box", "box-3", "box-2"},
         [](EditorSession& s) { s.distributeSelection(DistributeAxis::horizontal); },
         "Distribute nodes",
         [](const EditorSession& s) { EXPECT_EQ(propertyEditsNode(s, "box-2").authored.layout.x, 355); }},
        {"hide a node",
         {},
         [](EditorSession& s) { s.setNodeHidden(NodeID("box"), true); },
         "Hide node",
         [](const EditorSession& s) { EXPECT_TRUE(propertyEditsNode(s, "box").authored.isHidden); }},
        {"show a node",
         {},
         [](EditorSession& s) { s.setNodeHidden(NodeID("hidden-box"), false); },
         "Show node",
         [](const EditorSession& s) { EXPECT_FALSE(propertyEditsNode(s, "hidden-box").authored.isHidden); }},
        {"lock a node",
         {},
         [](EditorSession& s) { s.setNodeLocked(NodeID("box"), true); },
         "Lock node",
         [](const EditorSession& s) { EXPECT_TRUE(propertyEditsNode(s, "box").authored.isLocked); }},
        {"unlock a node",
         {},
         [](EditorSession& s) { s.setNodeLocked(NodeID("locked-box"), false); },
         "Unlock node",
         [](const EditorSession& s) { EXPECT_FALSE(propertyEditsNode(s, "locked-box").authored.isLocked); }},
        {"hide the selection",
         {"page", "box", "hidden-box"},
         [](EditorSession& s) { s.setSelectionHidden(true); },
         "Hide selection",
         [](const EditorSession& s) { EXPECT_TRUE(propertyEditsNode(s, "box").authored.isHidden); }},
        {"show the selection",
         {"hidden-box", "box"},
         [](EditorSession& s) { s.setSelectionHidden(false); },
         "Show selection",
         [](const EditorSession& s) { EXPECT_FALSE(propertyEditsNode(s, "hidden-box").authored.isHidden); }},
        {"lock the selection",
         {"locked-box", "box"},
         [](EditorSession& s) { s.setSelectionLocked(true); },
         "Lock selection",
         [](const EditorSession& s) { EXPECT_TRUE(propertyEditsNode(s, "box").authored.isLocked); }},
        {"unlock the selection",
         {"locked-box", "box"},
         [](EditorSession& s) { s.setSelectionLocked(false); },
         "Unlock selection",
         [](const EditorSession& s) { EXPECT_FALSE(propertyEditsNode(s, "locked-box").authored.isLocked); }},
    };
    // A fresh session for each row makes the exact count of one step meaningful.
    for (const PropertyEditsStepRow& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionSelecting(row.selection);
        const DesignDocument before = session->document();
        const SelectionState selection = session->selection();
        // The active page and tool are recorded because an edit to the document must not switch
        // either of them.
        const std::optional<NodeID> page = session->activePageId();
        const EditorTool tool = session->activeTool();
        row.edit(*session);
        row.check(*session);
        // One step is expected even where a row changes several nodes, so that a single undo takes
        // back the whole edit.
        EXPECT_EQ(Access::commandBus(*session).undoCount(), 1U);
        EXPECT_EQ(Access::undoLabel(*session), row.label);
        EXPECT_EQ(session->selection(), selection);
        EXPECT_EQ(session->activePageId(), page);
        EXPECT_EQ(session->activeTool(), tool);
        // This has to come after the label and count checks, since undoing takes the step off the
        // stack that they read.
        session->undo();
        EXPECT_EQ(session->document(), before);
    }
}

// A flag edit on a selection touches only the nodes whose flag differs, and passes over pages.
// Repeating it therefore finds nothing to do and adds no step.
TEST_F(EditorSessionPropertyEditsTest, SelectionFlagsChangeOnlyNodesThatDiffer) {
    const std::unique_ptr<EditorSession> session = sessionSelecting({"page", "box", "hidden-box"});
    DesignDocument expected = session->document();
    // Only "box" is changed in the expected document: the page cannot be hidden and "hidden-box"
    // is hidden already. Comparing whole documents also proves that the page was left alone.
    expected.nodesById.update(NodeID("box"), [](DesignNode& node) { node.authored.isHidden = true; });

    session->setSelectionHidden(true);
    EXPECT_EQ(session->document(), expected);
    EXPECT_EQ(Access::undoLabel(*session), "Hide selection");

    // By now both rects are hidden, so the repeated call must leave the count at one instead of
    // recording an empty step.
    session->setSelectionHidden(true);
    EXPECT_EQ(Access::commandBus(*session).undoCount(), 1U);
    EXPECT_EQ(session->document(), expected);

    // Locked nodes take part, so a locked selection can be unlocked.
    session->setSelectionLocked(true);
    // Both rects are locked at this point. If locked nodes were left out here, as they are refused
    // by alignment, this call would find nothing to unlock.
    session->setSelectionLocked(false);
    EXPECT_EQ(Access::undoLabel(*session), "Unlock selection");
    EXPECT_FALSE(propertyEditsNode(*session, "box").authored.isLocked);
    EXPECT_FALSE(propertyEditsNode(*session, "hidden-box").authored.isLocked);
}

// A primary id or a node id that the operation does not look up reaches the command, whose error passes.
TEST_F(EditorSessionPropertyEditsTest, CommandErrorsPropagate) {
    // The expected error is a full value, so the comparison covers the kind of error and the node
    // it names.
    struct Row {
        std::string name;
        std::vector<std::string> selection;
        std::function<void(EditorSession&)> edit;
        CommandError error;
    };
    // Some of these have a quiet counterpart among the failed guards. Hiding a page by id throws,
    // while hiding a selection passes over the page; cropping a rect by id throws, while cropping
    // it as the selection does nothing. Aligning is refused as a whole when one selected node is
    // locked, even though "box" could move.
    const std::vector<Row> rows = {
        {"style of a missing primary",
         {"ghost"},
         [](EditorSession& s) { s.updateSelectedStyle({}); },
         CommandError::nodeNotFound(NodeID("ghost"))},
        {"layout of a missing primary",
         {"ghost"},
         [](EditorSession& s) { s.updateSelectedLayout({}); },
         CommandError::nodeNotFound(NodeID("ghost"))},
        {"crop of a rectangle by id",
         {},
         [](EditorSession& s) { s.updateImageTransform(NodeID("box"), {}); },
         CommandError::invalidNodeType(NodeID("box"))},
        {"hide a page",
         {},
         [](EditorSession& s) { s.setNodeHidden(NodeID("page"), true); },
         CommandError::invalidNodeType(NodeID("page"))},
        {"align a locked node",
         {"box", "locked-box"},
         [](EditorSession& s) { s.alignSelection(AlignEdge::top); },
         CommandError::invalidNodeType(NodeID("locked-box"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionSelecting(row.selection);
        const DesignDocument before = session->document();
        try {
            row.edit(*session);
            // Reached only when the edit did not throw. The macro records a failure without
            // throwing, so the checks below and the other rows still run.
            ADD_FAILURE() << "nothing thrown";
        } catch (const CommandError& error) {
            EXPECT_EQ(error, row.error);
        }
        // A failed command must leave no partial change behind and no step to undo.
        EXPECT_EQ(session->document(), before);
        EXPECT_EQ(Access::commandBus(*session).undoCount(), 0U);
    }
}

// page > "parent" (300 x 200 at 50, 60, padding 10, direction and kind per row) > "child" (fixed 40 x 30 at
// 5, 5, positioning per row, constraints with a stale reference size).
DesignDocument propertyEditsConstraintDocument(LayoutDirection direction, PositioningMode positioning,
                                               double padding) {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page"));
    // The size of the parent is what the expected reference sizes are worked out from, so changing
    // 300 x 200 means changing those rows too.
    DesignNode parent =
        propertyEditsPlacedNode("parent", NodeType::frame, 50, 60, 300, 200, PositioningMode::inFlow);
    parent.authored.layout.direction = direction;
    parent.authored.layout.padding = Insets(padding);
    attach(document, NodeID("page"), parent);
    DesignNode child = propertyEditsPlacedNode("child", NodeType::rect, 5, 5, 40, 30, positioning);
    // The 1 x 1 size matches no expected result, so a reference size that was merely kept from
    // before would be noticed.
    child.authored.layout.constraints.referenceSize = Size{1, 1};
    attach(document, NodeID("parent"), child);
    return document;
}

// Setting constraints also records the size they are measured against. A child in flow gets the
// parent's size less its padding, 300 - 2 x 10 = 280 by 200 - 2 x 10 = 180, while absolute and
// overlay children get the full 300 x 200. With a padding of 400 the subtraction would give -500
// by -600, and the size stops at 0 x 0.
TEST_F(EditorSessionPropertyEditsTest, ConstraintsMeasureTheSpaceTheParentOffers) {
    struct Row {
        std::string name;
        LayoutDirection direction;
        PositioningMode positioning;
        double padding;
        Size referenceSize;
    };
    const std::vector<Row> rows = {
        {"in flow in a freeform frame", LayoutDirection::freeform, PositioningMode::inFlow, 10, {280, 180}},
        {"absolute in a freeform frame",
         LayoutDirection::freeform,
         PositioningMode::absolute,
         10,
         {300, 200}},
        {"overlay in a freeform frame", LayoutDirection::freeform, PositioningMode::overlay, 10, {300, 200}},
        {"absolute in a row", LayoutDirection::row, PositioningMode::absolute, 10, {300, 200}},
        {"padding wider than the frame", LayoutDirection::freeform, PositioningMode::inFlow, 400, {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = sessionSelecting(
            {"child"}, propertyEditsConstraintDocument(row.direction, row.positioning, row.padding));
        // Built from the child's current layout, so the comparison also shows that position, size
        // and positioning survive the edit.
        LayoutProperties expected = propertyEditsNode(*session, "child").authored.layout;
        expected.constraints = {HorizontalConstraint::right, VerticalConstraint::bottom, row.referenceSize};

        session->updateSelectedConstraints(HorizontalConstraint::right, VerticalConstraint::bottom);
        EXPECT_EQ(propertyEditsNode(*session, "child").authored.layout, expected);
        EXPECT_EQ(Access::undoLabel(*session), "Update layout");
    }
}

TEST_F(EditorSessionPropertyEditsTest, ConstraintsWithoutTheParentsLayoutDropTheReferenceSize) {
    // The bootstrap brings no layout, so the parent has none yet.
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(
        propertyEditsConstraintDocument(LayoutDirection::freeform, PositioningMode::absolute, 10)));
    // Guards the premise of the test: with a layout present the edit would store a size, and the
    // expectation below would fail for a confusing reason.
    ASSERT_TRUE(session->resolvedLayout().empty());
    session->select(NodeID("child"));
    LayoutProperties expected = propertyEditsNode(*session, "child").authored.layout;
    // The old 1 x 1 size must go as well. No size at all is expected here, not the stale one left
    // beside the new constraints.
    expected.constraints = {HorizontalConstraint::center, VerticalConstraint::scale, std::nullopt};

    session->updateSelectedConstraints(HorizontalConstraint::center, VerticalConstraint::scale);
    EXPECT_EQ(propertyEditsNode(*session, "child").authored.layout, expected);
}

// page > card (100, 100, 300 x 200) > "caption" text at 10, 10 and "stamp", a locked text at 10, 100.
DesignDocument propertyEditsCardDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page"));
    attach(document, NodeID("page"), propertyEditsPlacedNode("card", NodeType::card, 100, 100, 300, 200));
    attach(document, NodeID("card"), propertyEditsText("caption", "Caption", 10, 10));
    DesignNode stamp = propertyEditsText("stamp", "Stamp", 10, 100);
    stamp.authored.isLocked = true;
    attach(document, NodeID("card"), stamp);
    return document;
}

// The lookup returns a text only when it is unlocked and under the point. Otherwise it returns no
// id, and does not fall back to the card or the page.
TEST_F(EditorSessionPropertyEditsTest, EditableTextNodeSkipsLockedTextAndPages) {
    const std::unique_ptr<EditorSession> session = sessionSelecting({}, propertyEditsCardDocument());
    struct Row {
        std::string name;
        Point point;
        std::optional<NodeID> text;
    };
    // The first two points hit by these numbers: "caption" covers 110 to 150 down, which holds
    // 120, and "stamp" covers 200 to 240, which holds 210. The point 350, 250 is inside the card,
    // which reaches to 400, 300, but right of both texts, which end at 310.
    const std::vector<Row> rows = {
        {"an unlocked text in a card", {120, 120}, NodeID("caption")},
        {"a locked text over the card", {120, 210}, std::nullopt},
        {"the card's empty area", {350, 250}, std::nullopt},
        {"the bare page", {900, 900}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(session->editableTextNode(row.point), row.text);
    }
}

TEST_F(EditorSessionPropertyEditsTest, EditableTextNodeOfABrokenDocumentIsNone) {
    // Laid out while sound; a comment on a missing node then fails the check, not the layout.
    EditorBootstrapState bootstrap("Broken", propertyEditsCardDocument(), Size{1080, 1350});
    // The comment goes in after the bootstrap state has been built from the sound document,
    // because the order decides what is broken: the layout exists, while the document no longer
    // passes its check.
    bootstrap.document.comments.insertOrAssign(CanonicalText("note"),
                                               DesignComment{.id = CommentID("note"),
                                                             .body = "Gone",
                                                             .anchor = CommentAnchor::node(NodeID("ghost"))});
    const std::unique_ptr<EditorSession> session = makeSession(std::move(bootstrap));
    // Shows that "caption" has a layout, so the empty result below comes from the broken document
    // and not from a missing frame. The same point finds "caption" when the document is sound.
    ASSERT_NE(session->resolvedLayout()[NodeID("caption")], nullptr);
    EXPECT_EQ(session->editableTextNode(Point{120, 120}), std::nullopt);
}

} // namespace
} // namespace zentik
