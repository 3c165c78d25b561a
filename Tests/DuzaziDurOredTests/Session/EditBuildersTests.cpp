/*
 * Tests the functions that turn an editor action into an EditorEdit: a change made of commands,
 * plus an optional active page and an optional new selection. Each test starts from
 * builderDocument, calls one or more builders, and then reads the edit itself or passes it through
 * applied to see the document it leaves. Builders that work with canvas positions also take the
 * result of layoutOf, which has to come from the same document. An empty optional stands for an
 * action that would change nothing or is not allowed.
 */
#include "DesignCommands/CommandBus.hpp"
#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveEdits.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DeletionEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DuplicationEdits.hpp"
#include "DuzaziDurOred/Session/Rules/LayerDropEdits.hpp"
#include "DuzaziDurOred/Session/Rules/LayerOrderEdits.hpp"
#include "DuzaziDurOred/Session/Rules/PropertyEdits.hpp"
#include "DuzaziDurOredTests/EditorSessionProjects.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::idTexts;
using test_support::placedContainer;
using test_support::placedNode;

// Page "p1" (freeform, 1080 x 1350) holds frame "box" at 100, 100 (400 x 300) with rect "inner" at 10, 10,
// then rects "a" and "b"; "locked" is a locked rect. Pages "p2" and "p3" are empty.
DesignDocument builderDocument() {
    // Attach order is child order, so p1 starts out listing box, a, b, locked; the child lists
    // expected in the tests are worked out from that order.
    DesignDocument document = DesignDocument::empty("0.1");
    for (const char* page : {"p1", "p2", "p3"}) {
        test_support::addRootPage(document, test_support::makePage(page));
    }
    test_support::attach(
        document, NodeID("p1"),
        placedContainer("box", NodeType::frame, LayoutDirection::freeform, Rect{100, 100, 400, 300}));
    test_support::attach(document, NodeID("box"), placedNode("inner", NodeType::rect, Rect{10, 10, 50, 50}));
    test_support::attach(document, NodeID("p1"), placedNode("a", NodeType::rect, Rect{600, 100, 50, 50}));
    test_support::attach(document, NodeID("p1"), placedNode("b", NodeType::rect, Rect{700, 100, 50, 50}));
    DesignNode locked = placedNode("locked", NodeType::rect, Rect{800, 100, 50, 50});
    locked.authored.isLocked = true;
    test_support::attach(document, NodeID("p1"), std::move(locked));
    return document;
}

ResolvedLayout layoutOf(const DesignDocument& document) {
    return LayoutEngine().layout(document, Size{1080, 1350});
}

// The document the edit leaves, dispatched as the session would.
DesignDocument applied(const DesignDocument& document, const EditorEdit& edit) {
    // The argument is const, so a test can apply several edits to the same starting document. Only
    // edit.change is dispatched; activePageId and selection have to be checked on the edit itself.
    CommandBus bus(document);
    bus.dispatch(edit.change);
    return bus.document();
}

// The id has to be in the document, because the pointer that find returns is used at once.
std::vector<std::string> childrenOf(const DesignDocument& document, const char* id) {
    return idTexts(document.find(NodeID(id))->children);
}

// Passes the ids on in the order given, which matters where an edit reports its new selection in
// that order.
SelectionState selecting(std::vector<const char*> ids) {
    std::vector<NodeID> nodeIds;
    for (const char* id : ids) {
        nodeIds.emplace_back(id);
    }
    return SelectionState(nodeIds);
}

TEST(EditBuildersTest, PageMovesMakeTheMovedPageActive) {
    const DesignDocument document = builderDocument();
    struct Row {
        std::optional<EditorEdit> edit;
        const char* moved;
        std::vector<std::string> pages;
    };
    // Targets outside the list are clamped. p1 at index 0 moved by 5 stops at the last index, 2;
    // p3 at index 2 moved by -1 goes to 1; an absolute target of -4 becomes 0.
    const Row rows[] = {
        {movePageEdit(document, NodeID("p1"), 5), "p1", {"p2", "p3", "p1"}},
        {movePageEdit(document, NodeID("p3"), -1), "p3", {"p1", "p3", "p2"}},
        {movePageToIndexEdit(document, NodeID("p3"), -4), "p3", {"p3", "p1", "p2"}},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.edit);
        EXPECT_EQ(idTexts(applied(document, *row.edit).pages), row.pages);
        EXPECT_EQ(row.edit->activePageId, NodeID(row.moved));
        // A page move carries no selection at all, which differs from the empty list that deleting
        // nodes carries.
        EXPECT_FALSE(row.edit->selection);
    }
    // p1 is already first and p2 already sits at index 1, so the order would stay as it is and no
    // edit is made.
    EXPECT_EQ(movePageEdit(document, NodeID("p1"), -1), std::nullopt);
    EXPECT_EQ(movePageToIndexEdit(document, NodeID("p2"), 1), std::nullopt);
    // This node is locked and is also the last child already, so a move by 3 is ruled out on
    // either count.
    EXPECT_EQ(moveLayerEdit(document, NodeID("locked"), 3), std::nullopt);
    // a stands at index 1, and a move by -9 is clamped to index 0, which puts it ahead of box.
    EXPECT_EQ(childrenOf(applied(document, *moveLayerEdit(document, NodeID("a"), -9)), "p1"),
              (std::vector<std::string>{"a", "box", "b", "locked"}));
}

TEST(EditBuildersTest, DeletingAPageActivatesTheOneInItsPlace) {
    const DesignDocument document = builderDocument();
    struct Row {
        const char* page;
        std::vector<const char*> selected;
        const char* nextPage;
        bool clearsSelection;
    };
    // The next page is the one that takes the freed index: deleting p1 gives p2, and deleting p2
    // gives p3. p3 is last, so the page before it is used. The edit carries a selection when the
    // selected node lies in the deleted page, as inner does two levels below p1, or is that page;
    // with p2 selected while p1 goes, it carries none.
    const Row rows[] = {
        {"p1", {"inner"}, "p2", true},
        {"p1", {"p2"}, "p2", false},
        {"p3", {}, "p2", false},
        {"p2", {"p2"}, "p3", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        const EditorEdit edit = deletePageEdit(document, selecting(row.selected), NodeID(row.page));
        EXPECT_FALSE(applied(document, edit).contains(NodeID(row.page)));
        EXPECT_EQ(edit.activePageId, NodeID(row.nextPage));
        EXPECT_EQ(edit.selection.has_value(), row.clearsSelection);
    }
    // A deleted frame takes its selected child along; the roots go in one removal, then an empty selection.
    const std::optional<EditorEdit> nodes =
        deleteNodesEdit(document, {NodeID("inner"), NodeID("box"), NodeID("a")});
    ASSERT_TRUE(nodes);
    EXPECT_EQ(nodes->change.label, "Delete selection");
    EXPECT_EQ(nodes->change.commands.size(), 1U);
    const DesignDocument remaining = applied(document, *nodes);
    EXPECT_EQ(childrenOf(remaining, "p1"), (std::vector<std::string>{"b", "locked"}));
    // box, inner and a leave the node table as well as the child lists, hence 3 fewer.
    EXPECT_EQ(remaining.nodesById.size(), document.nodesById.size() - 3);
    // The optional has to hold a value, an empty list; an absent selection would not compare
    // equal.
    EXPECT_EQ(nodes->selection, std::vector<NodeID>{});
    EXPECT_EQ(deleteNodesEdit(document, {}), std::nullopt);
}

TEST(EditBuildersTest, DuplicatedSiblingsEachLandAfterTheirSource) {
    const DesignDocument document = builderDocument();
    const std::optional<EditorEdit> edit =
        duplicateSelectionEdit(document, selecting({"b", "a", "locked", "p2"}));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->change.label, "Duplicate node");
    // The new selection follows the order in which the sources were selected, b before a, while
    // the children checked below follow the page. The locked node and page p2 give no copy.
    EXPECT_EQ(idTexts(*edit->selection), (std::vector<std::string>{"b-copy", "a-copy"}));
    const DesignDocument after = applied(document, *edit);
    EXPECT_EQ(childrenOf(after, "p1"),
              (std::vector<std::string>{"box", "a", "a-copy", "b", "b-copy", "locked"}));
    // The source is at x 600, so the copy is shifted by 24.
    EXPECT_EQ(after.find(NodeID("a-copy"))->authored.layout.x, 624);

    // A selected child goes along with its selected frame, inside the frame's copy.
    const std::optional<EditorEdit> nested = duplicateSelectionEdit(document, selecting({"inner", "box"}));
    ASSERT_TRUE(nested);
    // A list with exactly one entry shows that inner was not copied a second time on its own
    // account.
    EXPECT_EQ(childrenOf(applied(document, *nested), "box-copy"), std::vector<std::string>{"inner-copy"});
    EXPECT_EQ(duplicateSelectionEdit(document, selecting({"locked", "p1"})), std::nullopt);
    EXPECT_EQ(duplicateNodeEdit(document, NodeID("p1"), Point{0, 0}), std::nullopt);

    // A child its parent lists twice is copied once, right after its first entry.
    DesignDocument repeating = document;
    // Writes the child list straight into the node table, past the commands, to get b listed at
    // index 1 and again at index 3.
    repeating.nodesById.update(NodeID("p1"), [](DesignNode& page) {
        page.children = {NodeID("box"), NodeID("b"), NodeID("a"), NodeID("b"), NodeID("locked")};
    });
    const std::optional<EditorEdit> repeated = duplicateSelectionEdit(repeating, selecting({"a", "b"}));
    ASSERT_TRUE(repeated);
    EXPECT_EQ(childrenOf(applied(repeating, *repeated), "p1"),
              (std::vector<std::string>{"box", "b", "b-copy", "a", "a-copy", "b", "locked"}));
}

TEST(EditBuildersTest, LayerDropSelectsTheDraggedNodeAndRefusesItsOwnSubtree) {
    const DesignDocument document = builderDocument();
    const ResolvedLayout layout = layoutOf(document);
    const std::optional<EditorEdit> before =
        layerDropEdit(document, layout, NodeID("b"), NodeID("box"), LayerDropPlacement::before);
    ASSERT_TRUE(before);
    EXPECT_EQ(idTexts(*before->selection), std::vector<std::string>{"b"});
    EXPECT_EQ(childrenOf(applied(document, *before), "p1"),
              (std::vector<std::string>{"b", "box", "a", "locked"}));
    // inner lies within box, so this drop would make box its own descendant.
    EXPECT_EQ(layerDropEdit(document, layout, NodeID("box"), NodeID("inner"), LayerDropPlacement::inside),
              std::nullopt);
    // b is outside a's subtree, so here the refusal is due to b being a rect, which takes no
    // children.
    EXPECT_EQ(layerDropEdit(document, layout, NodeID("a"), NodeID("b"), LayerDropPlacement::inside),
              std::nullopt);
}

TEST(EditBuildersTest, FlagEditsTakeOnlyTheNodesThatChange) {
    DesignDocument document = builderDocument();
    document.nodesById.update(NodeID("a"), [](DesignNode& node) { node.authored.isHidden = true; });
    // Of the three, b is the one node left to change: a already has the value and the page is not
    // taken.
    const std::optional<EditorEdit> hide = selectionHiddenEdit(document, selecting({"a", "b", "p1"}), true);
    ASSERT_TRUE(hide);
    EXPECT_EQ(hide->change.label, "Hide selection");
    EXPECT_EQ(hide->change.commands.size(), 1U);
    // Without b nothing is left to change, which also shows that the page does not count.
    EXPECT_EQ(selectionHiddenEdit(document, selecting({"a", "p1"}), true), std::nullopt);
    EXPECT_EQ(selectionLockedEdit(document, selecting({"locked"}), false)->change.label, "Unlock selection");
    // One node has nothing to align with, and two have no node between them to space out. Neither
    // builder is given the document, so the selection alone decides.
    EXPECT_EQ(alignEdit(selecting({"a"}), AlignEdge::top), std::nullopt);
    EXPECT_EQ(distributeEdit(selecting({"a", "b"}), DistributeAxis::horizontal), std::nullopt);
    EXPECT_EQ(textEdit(document, NodeID("a"), "words"), std::nullopt);
}

TEST(EditBuildersTest, NewNodesGoIntoTheContainerUnderThePress) {
    const DesignDocument document = builderDocument();
    const ResolvedLayout layout = layoutOf(document);
    struct Row {
        Point point;
        std::vector<const char*> selected;
        const char* parent;
    };
    // On the canvas box covers 100 to 500 across and 100 to 400 down, inner 110 to 160 both ways,
    // and a 600 to 650 across and 100 to 150 down. A point over a rect resolves to the container
    // around that rect.
    const Row rows[] = {
        {{120, 120}, {}, "box"},    // over the rect inside the frame: the frame
        {{300, 300}, {}, "box"},    // the frame's empty area
        {{620, 120}, {}, "p1"},     // over a rect on the page
        {{300, 300}, {"a"}, "box"}, // a selected leaf is no container
    };
    for (const Row& row : rows) {
        EXPECT_EQ(insertionParentId(document, layout, selecting(row.selected), row.point),
                  NodeID(row.parent));
    }
    // Both points of the gesture are the same, so this is a click without a drag.
    const std::optional<EditorEdit> created = createdNodeEdit(
        document, layout, SelectionState(), EditorTool::rect, EditorCreationOptions::defaultRectangle(),
        CanvasGesture{Point{120, 120}, Point{120, 120}, CanvasModifierKeys()});
    ASSERT_TRUE(created);
    EXPECT_EQ(idTexts(*created->selection), std::vector<std::string>{"rect"});
    const DesignDocument after = applied(document, *created);
    EXPECT_EQ(after.find(NodeID("rect"))->parentId, NodeID("box"));
    // The position is stored relative to the parent: the press at 120 less the left edge of box at
    // 100 gives 20.
    EXPECT_EQ(after.find(NodeID("rect"))->authored.layout.x, 20);

    // The point lies below box, which ends at y 400, and clear of the rects, so it falls on the
    // bare page.
    const std::optional<EditorEdit> placeholder =
        imagePlaceholderEdit(document, layout, SelectionState(), EditorCreationOptions::defaultRectangle(),
                             CanvasGesture{Point{620, 420}, Point{620, 420}, CanvasModifierKeys()});
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->change.label, "Create image placeholder");
    // The asset is looked up after dispatch, so it has to be in the document once that single
    // change is applied.
    EXPECT_TRUE(applied(document, *placeholder).assets.containsImage(AssetID("image-placeholder")));
}

TEST(EditBuildersTest, MovingSeveralNodesLeavesChildrenToTheirMovingParent) {
    const DesignDocument document = builderDocument();
    const ResolvedLayout layout = layoutOf(document);
    const std::optional<EditorEdit> move =
        canvasMoveEdit(document, layout, {NodeID("inner"), NodeID("box"), NodeID("a"), NodeID("box")},
                       Point{0, 0}, Point{10, 5});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->change.label, "Move selection");
    const DesignDocument after = applied(document, *move);
    // box moves once, from 100 to 110, though its id was passed twice.
    EXPECT_EQ(after.find(NodeID("box"))->authored.layout.x, 110);
    // Being relative to box, x stays 10 and inner still shifts on the canvas with its parent;
    // changing it too would count the travel twice.
    EXPECT_EQ(after.find(NodeID("inner"))->authored.layout.x, 10);
    EXPECT_EQ(after.find(NodeID("a"))->authored.layout.y, 105);
    // One locked node refuses the whole move; a is not moved alone.
    EXPECT_EQ(canvasMoveEdit(document, layout, {NodeID("a"), NodeID("locked")}, Point{0, 0}, Point{10, 5}),
              std::nullopt);
    // A travel of 0.2 on both axes is too small to give an edit.
    EXPECT_EQ(canvasMoveEdit(document, layout, {NodeID("a"), NodeID("b")}, Point{0, 0}, Point{0.2, 0.2}),
              std::nullopt);
}

} // namespace
} // namespace zentik
