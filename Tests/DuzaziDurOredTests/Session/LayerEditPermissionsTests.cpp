/*
 * Checks which layer edits the editor offers for a given state: batch edits and reordering of a
 * selection, reordering of one node, and dropping one layer before or inside another. Each test
 * builds its state with permissionsState() and compares the answers with expected ones. The
 * selection test writes a new selection into the state for each row, while the other two keep the
 * state const and pass node ids directly.
 */
#include "DuzaziDurOred/Session/Rules/LayerEditPermissions.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::placedContainer;
using test_support::placedNode;

// A page holding the free rects "A" and "B", the locked rect "locked" and the freeform "frame" with "inner";
// beside the tree "stray", whose parent names no node, and "loop-a" and "loop-b", each the other's parent.
EditorState permissionsState() {
    EditorState state;
    DesignDocument& document = state.view.document;
    document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page"));
    const NodeID page("page");
    // The attach calls set the sibling order "A", "B", "locked", "frame". The drop rows below
    // depend on it, as a drop that leaves this order as it is must be refused.
    test_support::attach(document, page,
                         placedNode("A", NodeType::rect, {10, 10, 40, 40}, PositioningMode::absolute));
    test_support::attach(document, page,
                         placedNode("B", NodeType::rect, {60, 10, 40, 40}, PositioningMode::absolute));
    DesignNode locked = placedNode("locked", NodeType::rect, {110, 10, 40, 40}, PositioningMode::absolute);
    locked.authored.isLocked = true;
    test_support::attach(document, page, std::move(locked));
    DesignNode frame =
        placedContainer("frame", NodeType::frame, LayoutDirection::freeform, {10, 100, 300, 200});
    // placedContainer is given no positioning, so it is set here, before the frame is moved into
    // the document.
    frame.authored.layout.positioning = PositioningMode::absolute;
    test_support::attach(document, page, std::move(frame));
    test_support::attach(document, NodeID("frame"),
                         placedNode("inner", NodeType::rect, {5, 5, 20, 20}, PositioningMode::absolute));
    // Laid out before the stray joins: the layout engine refuses a node no page reaches.
    state.view.resolvedLayout = LayoutEngine().layout(document, {1080, 1350});
    // insertOrAssign writes straight into the node table, so no child list gains "stray": it has a
    // parent id, but no page leads to it.
    DesignNode stray = test_support::makeNode("stray", NodeType::rect);
    stray.parentId = NodeID("nowhere");
    document.nodesById.insertOrAssign(NodeID("stray"), stray);
    // Each loop node names the other as parent and as child, so a walk up or down from either one
    // comes back to its start and has to end by itself.
    DesignNode loopA = test_support::makeNode("loop-a", NodeType::group);
    loopA.parentId = NodeID("loop-b");
    loopA.children = {NodeID("loop-b")};
    document.nodesById.insertOrAssign(NodeID("loop-a"), loopA);
    DesignNode loopB = test_support::makeNode("loop-b", NodeType::group);
    loopB.parentId = NodeID("loop-a");
    loopB.children = {NodeID("loop-a")};
    document.nodesById.insertOrAssign(NodeID("loop-b"), loopB);
    return state;
}

// The braces pick the vector's range constructor, which makes one NodeID from each string in the
// same order. An empty list gives an empty selection.
std::vector<NodeID> permissionIds(const std::vector<std::string>& ids) {
    return {ids.begin(), ids.end()};
}

// The two answers are separate columns because a locked node is enough for batch edits but not for
// reordering.
struct SelectionPermissionRow {
    std::string what;
    std::vector<std::string> selected;
    bool canBatchEdit;
    bool canReorder;
};

// One fitting node is enough for the whole selection: the page alone allows nothing, but together
// with "A" both answers are true.
TEST(LayerEditPermissions, TheSelectionIsEditedWithANodeThatIsNoPageAndReorderedWithAnUnlockedOne) {
    const std::vector<SelectionPermissionRow> rows{
        {"nothing selected", {}, false, false},
        {"the page alone", {"page"}, false, false},
        {"a locked node counts for edits only", {"locked"}, true, false},
        {"a missing node", {"ghost"}, false, false},
        {"the page and a free node", {"page", "A"}, true, true},
        {"a nested node", {"inner"}, true, true},
    };
    EditorState state = permissionsState();
    for (const SelectionPermissionRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The selection is replaced as a whole, so no ids of the previous row remain.
        state.focus.selection = SelectionState(permissionIds(row.selected));
        EXPECT_EQ(canBatchEditSelection(state), row.canBatchEdit);
        EXPECT_EQ(canReorderSelection(state), row.canReorder);
    }
}

// Each refusal has its own cause: "locked" is locked, "page" has no parent to be reordered in, and
// "ghost" names no node.
TEST(LayerEditPermissions, AnExistingUnlockedNodeWithAParentIsReordered) {
    const EditorState state = permissionsState();
    EXPECT_TRUE(canReorderNode(state, NodeID("A")));
    EXPECT_TRUE(canReorderNode(state, NodeID("inner")));
    EXPECT_FALSE(canReorderNode(state, NodeID("locked")));
    EXPECT_FALSE(canReorderNode(state, NodeID("page")));
    EXPECT_FALSE(canReorderNode(state, NodeID("ghost")));
}

// One drop: the dragged layer, the layer it is dropped on, and whether it lands before that layer
// or inside it.
struct DropPermissionRow {
    std::string dragged;
    std::string target;
    LayerDropPlacement placement;
    bool canDrop;
};

// "A" already stands right before "B", so that drop would change nothing, while "B" before "A"
// swaps them. "frame" before "inner" is refused because the parent of "inner" is "frame" itself,
// which would then lie inside itself.
TEST(LayerEditPermissions, ALayerIsDroppedOnlyWhereTheDropChangesTheDocument) {
    const std::vector<DropPermissionRow> rows{
        {"B", "A", LayerDropPlacement::before, true},
        {"A", "B", LayerDropPlacement::before, false},
        {"A", "frame", LayerDropPlacement::inside, true},
        {"A", "A", LayerDropPlacement::inside, false},
        {"frame", "inner", LayerDropPlacement::before, false},
        {"locked", "A", LayerDropPlacement::before, false},
        {"page", "frame", LayerDropPlacement::inside, false},
        {"A", "ghost", LayerDropPlacement::before, false},
        // Broken trees offer no drop: a parent that names no node, parents in a loop.
        {"A", "stray", LayerDropPlacement::before, false},
        {"A", "loop-a", LayerDropPlacement::inside, false},
    };
    const EditorState state = permissionsState();
    for (const DropPermissionRow& row : rows) {
        SCOPED_TRACE(row.dragged + (row.placement == LayerDropPlacement::inside ? " inside " : " before ") +
                     row.target);
        EXPECT_EQ(canDropLayer(state, NodeID(row.dragged), NodeID(row.target), row.placement), row.canDrop);
    }
}

} // namespace
} // namespace zentik
