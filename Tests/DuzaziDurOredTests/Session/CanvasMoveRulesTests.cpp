/*
 * Checks the snapping applied while a node is moved or resized. Both rules take the node's id, the
 * proposed change, the document and its resolved layout, and return the adjusted change with the
 * guides to show. The tests share one document with a free node, a fixed target and a row that
 * places its own child, plus a broken variant on which snapping fails and the unsnapped change
 * must survive.
 */
#include "DesignLayout/LayoutEngine.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"
#include "DuzaziDurOredTests/PlacedNodes.hpp"
#include "Fixtures/DocumentFixtures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::placedContainer;
using test_support::placedNode;

// A page 1000 x 1000 with the absolute "target" (100, 100, 50, 50); the absolute "mover" (300, 300, 40, 40)
// holding "inner" over its whole frame; the row "row" (600, 600, 200, 100) holding the in-flow "cell".
DesignDocument moveRulesDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page", 1000, 1000));
    const NodeID page("page");
    test_support::attach(document, page,
                         placedNode("target", NodeType::rect, {100, 100, 50, 50}, PositioningMode::absolute));
    test_support::attach(document, page,
                         placedNode("mover", NodeType::frame, {300, 300, 40, 40}, PositioningMode::absolute));
    test_support::attach(document, NodeID("mover"),
                         placedNode("inner", NodeType::rect, {0, 0, 40, 40}, PositioningMode::absolute));
    // The row itself is made absolute so that it stays at (600, 600), while its cell gets no such
    // mode and is placed by the row.
    DesignNode row = placedContainer("row", NodeType::row, LayoutDirection::row, {600, 600, 200, 100});
    row.authored.layout.positioning = PositioningMode::absolute;
    test_support::attach(document, page, std::move(row));
    test_support::attach(document, NodeID("row"), placedNode("cell", NodeType::rect, {0, 0, 50, 50}));
    return document;
}

// The page's child list names a node that does not exist, which every snap reports.
DesignDocument brokenMoveRulesDocument() {
    DesignDocument document = moveRulesDocument();
    document.nodesById.update(NodeID("page"),
                              [](DesignNode& page) { page.children.push_back(NodeID("ghost")); });
    return document;
}

struct MoveDeltaRow {
    std::string what;
    std::string id;
    Point delta;
    Point snapped;
    std::size_t guides;
};

TEST(CanvasMoveRules, SnappedMoveDeltaSnapsFreeNodesToLinesOutsideTheirSubtree) {
    const DesignDocument document = moveRulesDocument();
    const ResolvedLayout layout = LayoutEngine().layout(document, {1000, 1000});
    // The mover's left edge goes from 300 to 300 - 148 = 152, and snapping to 150 changes the x
    // delta to -150 while y stays. Moving by (3, 3) leaves it 3 from where inner still lies in the
    // old layout; snapping to that would pull the node back to its start, so its subtree is left
    // out.
    const std::vector<MoveDeltaRow> rows{
        {"left edge 152 snaps onto the target's right edge", "mover", {-148, -100}, {-150, -100}, 1},
        {"its own child's old lines are no target", "mover", {3, 3}, {3, 3}, 0},
        {"a cell placed by its row keeps the delta", "cell", {-446, 0}, {-446, 0}, 0},
        {"a missing node keeps the delta", "ghost", {2, 2}, {2, 2}, 0},
    };
    for (const MoveDeltaRow& row : rows) {
        SCOPED_TRACE(row.what);
        const SnappedMove snapped = snappedMoveDelta(NodeID(row.id), row.delta, document, layout);
        EXPECT_EQ(snapped.delta, row.snapped);
        EXPECT_EQ(snapped.guides.size(), row.guides);
    }
    const DesignDocument broken = brokenMoveRulesDocument();
    // This is the delta that snapped in the first row; on the broken document it comes back as
    // given. The layout is the one of the intact document.
    EXPECT_EQ(snappedMoveDelta(NodeID("mover"), {-148, -100}, broken, layout),
              (SnappedMove{{-148, -100}, {}}));
}

struct ResizeFrameRow {
    std::string what;
    ResizeHandle handle;
    Rect frame;
    Rect snapped;
    std::size_t guides;
};

TEST(CanvasMoveRules, SnappedResizeFrameSnapsTheDraggedEdgesThenRoundsHalvesAwayFromZero) {
    const DesignDocument document = moveRulesDocument();
    const ResolvedLayout layout = LayoutEngine().layout(document, {1000, 1000});
    const ResizeHandle leading = ResizeHandle::leading;
    const ResizeHandle trailing = ResizeHandle::trailing;
    // Pulling the leading edge from 152 to 150 keeps the right edge at 340, so the width grows
    // from 188 to 190. With the trailing handle x stays 152, although 150 is just as near. In the
    // last row the right edge at 340 stays and the minimum of 8 puts x at 340 - 8 = 332.
    const std::vector<ResizeFrameRow> rows{
        {"the leading edge at 152 snaps to 150", leading, {152, 300, 188, 40}, {150, 300, 190, 40}, 1},
        {"only the dragged edge snaps", trailing, {152, 300, 188, 40}, {152, 300, 188, 40}, 1},
        {"nothing near: x 10.5 rounds to 11", trailing, {10.5, 300, 40.4, 40}, {11, 300, 40, 40}, 0},
        {"nothing near: x -10.5 rounds to -11", trailing, {-10.5, 300, 40.4, 40.5}, {-11, 300, 40, 41}, 0},
        {"a side below the minimum grows to 8 from the edge that stays, the guide kept",
         leading,
         {337, 300, 3, 40},
         {332, 300, 8, 40},
         1},
    };
    for (const ResizeFrameRow& row : rows) {
        SCOPED_TRACE(row.what);
        const SnapResult snapped =
            snappedResizeFrame(NodeID("mover"), row.frame, row.handle, document, layout);
        EXPECT_EQ(snapped.frame, row.snapped);
        EXPECT_EQ(snapped.guides.size(), row.guides);
    }
    // A snapping error still rounds, without guides, and a side rounding to nothing keeps 1.
    const SnapResult kept = snappedResizeFrame(NodeID("mover"), {152.4, 300, 10, 0.2}, leading,
                                               brokenMoveRulesDocument(), layout);
    // x is 152.4 rounded, not the 150 that snapping would give. The height 0.2 rounds to 0 and is
    // raised to 1, not to the 8 of the dragged side above.
    EXPECT_EQ(kept.frame, (Rect{152, 300, 10, 1}));
    EXPECT_TRUE(kept.guides.empty());
}

} // namespace
} // namespace zentik
