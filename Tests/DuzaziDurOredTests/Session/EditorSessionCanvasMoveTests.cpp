/*
 * Checks what dragging nodes on the canvas does to the document. Most tests lay out a fixed
 * canvas, call moveNodeOnCanvas or moveNodesOnCanvas with a press and a release point, and read
 * back the undo label and the authored layout. A single node may be reordered, detached or
 * inserted into a row, or else moved by position with snapping and bounds; several nodes move by
 * position only, as one undo step or not at all. The absence of an undo step is how the tests
 * recognise a move that was refused. The last test calls the bounding rule directly.
 */
#include "DesignInteraction/DragSession.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"
#include "DuzaziDurOredTests/Session/CanvasEditingFixture.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makeNode;
using test_support::makePage;
using test_support::placedContainer;
using test_support::placedNode;

// Leaves x and y unset, so the row alone decides where the cell goes. The reorder test relies on
// this when it expects x to be still empty after the drop.
DesignNode cell(const std::string& id) {
    DesignNode node = makeNode(id, NodeType::rect);
    node.authored.layout.width = Dimension::fixed(100);
    node.authored.layout.height = Dimension::fixed(80);
    return node;
}

// page-1 (0, 0, 1000 x 800) with, in global coordinates:
// - "row-1" (100, 100, 400 x 100), a row of the in-flow cells "cell-a", "cell-b", "cell-c" (100 x 80 each, at
//   x 100, 200, 300);
// - "box" (100, 400, 300 x 200), freeform, holding the in-flow "chip" (120, 420, 50 x 40), "wide" (130, 500,
//   400 x 40, wider than the box) and the locked "pinned" (300, 420, 30 x 30), and the absolute "float"
//   (350, 550, 40 x 30);
// - "padded" (600, 400, 300 x 300), freeform with padding 20, holding "bare" (50 x 50, no x or y: at 620,
// 420).
DesignDocument movingCanvas() {
    // Positions passed to placedNode and placedContainer are relative to the parent: "chip" at 20,
    // 20 in the box at 100, 400 lies at 120, 420 globally. The pointer positions in the tests are
    // global, the expected x and y are local.
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1", 1000, 800));
    const NodeID page("page-1");
    attach(document, page,
           placedContainer("row-1", NodeType::row, LayoutDirection::row, {100, 100, 400, 100}));
    for (const char* id : {"cell-a", "cell-b", "cell-c"}) {
        attach(document, NodeID("row-1"), cell(id));
    }
    attach(document, page,
           placedContainer("box", NodeType::frame, LayoutDirection::freeform, {100, 400, 300, 200}));
    attach(document, NodeID("box"), placedNode("chip", NodeType::rect, {20, 20, 50, 40}));
    attach(document, NodeID("box"), placedNode("wide", NodeType::rect, {30, 100, 400, 40}));
    DesignNode pinned = placedNode("pinned", NodeType::rect, {200, 20, 30, 30});
    pinned.authored.isLocked = true;
    attach(document, NodeID("box"), pinned);
    attach(document, NodeID("box"),
           placedNode("float", NodeType::rect, {250, 150, 40, 30}, PositioningMode::absolute));
    DesignNode padded =
        placedContainer("padded", NodeType::frame, LayoutDirection::freeform, {600, 400, 300, 300});
    padded.authored.layout.padding = Insets(20);
    attach(document, page, padded);
    // Without x and y the padding alone places this node, at 600 + 20 and 400 + 20. A move still
    // counts from 0, 0, which the test of authored positions depends on.
    DesignNode bare = makeNode("bare", NodeType::rect);
    bare.authored.layout.width = Dimension::fixed(50);
    bare.authored.layout.height = Dimension::fixed(50);
    attach(document, NodeID("padded"), bare);
    return document;
}

// A page with padding 100 holding "holder" at x 0, y 0 (global 100, 100; 260 x 200) and in it "inner" at
// 4, 4 (global 104, 104; 50 x 50): the container's left and top edges lie 4 from its child's.
DesignDocument containerOverItsChild() {
    // The 4-point gap is small on purpose: if the holder's own child were a snapping target, a
    // tiny drag of the holder could be pulled onto the child's edges.
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = makePage("page-1", 1000, 800);
    page.authored.layout.padding = Insets(100);
    addRootPage(document, page);
    attach(document, NodeID("page-1"),
           placedContainer("holder", NodeType::frame, LayoutDirection::freeform, {0, 0, 260, 200}));
    attach(document, NodeID("holder"), placedNode("inner", NodeType::rect, {4, 4, 50, 50}));
    return document;
}

std::vector<std::string> childIds(const DesignNode& node) {
    std::vector<std::string> ids;
    for (const NodeID& id : node.children) {
        ids.push_back(id.rawValue());
    }
    return ids;
}

class EditorSessionCanvasMoveTest : public test_support::CanvasEditingFixture {};

// Covers the three drops that change how a node takes part in a layout. Each block uses a new
// session, so the undo label can come only from its own drag.
TEST_F(EditorSessionCanvasMoveTest, ASingleNodeIsDroppedByTheNegotiatorFirst) {
    {
        SCOPED_TRACE("reordered inside its own row, its position untouched");
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        // Pressed at the centre of "cell-a" and released at the centre of "cell-c" (x 300 to 400),
        // which puts the cell after it, at the end of the row.
        session->moveNodeOnCanvas(NodeID("cell-a"), {150, 140}, {350, 140});
        EXPECT_EQ(undoLabel(*session), "Reorder node");
        EXPECT_EQ(childIds(nodeOf(*session, "row-1")),
                  (std::vector<std::string>{"cell-b", "cell-c", "cell-a"}));
        EXPECT_EQ(layoutOf(*session, "cell-a").x, std::nullopt);
        EXPECT_EQ(layoutOf(*session, "cell-a").positioning, PositioningMode::inFlow);
    }
    {
        SCOPED_TRACE("dragged more than 48 below its row, over nothing, detaches");
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        // The row ends at y 200 and the release is at 300, so 100 below it and still above the
        // box, which starts at 400. The cell sat at 0, 0 in the row and moved by 0, 160, which
        // gives the expected x and y.
        session->moveNodeOnCanvas(NodeID("cell-a"), {150, 140}, {150, 300});
        EXPECT_EQ(undoLabel(*session), "Detach from layout");
        const LayoutProperties& layout = layoutOf(*session, "cell-a");
        EXPECT_EQ(layout.positioning, PositioningMode::absolute);
        EXPECT_EQ(layout.x, 0);
        EXPECT_EQ(layout.y, 160);
    }
    {
        SCOPED_TRACE("a freeform child released over a row joins its flow");
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        // "cell-b" spans x 200 to 300, so the release at 250 is on its centre and "chip" goes in
        // after it, before "cell-c".
        session->moveNodeOnCanvas(NodeID("chip"), {140, 440}, {250, 150});
        EXPECT_EQ(undoLabel(*session), "Insert into layout");
        EXPECT_EQ(childIds(nodeOf(*session, "row-1")),
                  (std::vector<std::string>{"cell-a", "cell-b", "chip", "cell-c"}));
    }
}

// The new position is the authored x and y plus the pointer's travel, then bounded for in-flow
// children of a freeform parent. "chip" would reach 20 + 400 = 420 but stops at 300 - 50 = 250.
// "float" is absolute and goes the full 200, from 250 to 450, outside the box.
TEST_F(EditorSessionCanvasMoveTest, ASingleNodeMovesByItsAuthoredPositionKeptInsideItsFreeformParent) {
    struct Row {
        const char* name;
        std::string id;
        Point from;
        Point to;
        Point expected;
    };
    const std::vector<Row> rows = {
        {"past the box's right edge: stops with its right edge on it",
         "chip",
         {140, 440},
         {540, 440},
         {250, 20}},
        {"wider than the box: ends at the box's left edge", "wide", {300, 520}, {360, 520}, {0, 100}},
        {"absolute: leaves the box unbounded", "float", {360, 560}, {560, 560}, {450, 150}},
        {"no authored x or y: 0 plus the delta, not the padded place",
         "bare",
         {640, 440},
         {670, 480},
         {30, 40}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        session->moveNodeOnCanvas(NodeID(row.id), row.from, row.to);
        EXPECT_EQ(undoLabel(*session), "Update absolute position");
        EXPECT_EQ(layoutOf(*session, row.id).x, row.expected.x);
        EXPECT_EQ(layoutOf(*session, row.id).y, row.expected.y);
    }
}

TEST_F(EditorSessionCanvasMoveTest, AMovedContainerDoesNotSnapToItsOwnChildren) {
    const std::unique_ptr<EditorSession> session = laidOutSession(containerOverItsChild());
    // After this 1-point drag the holder's left edge is at 101 and the child's old edge at 104.
    // Snapping to it would give x 4 instead of 1, and likewise y 4 instead of 0. The child's own x
    // stays 4 because it is relative to the holder.
    session->moveNodeOnCanvas(NodeID("holder"), {150, 150}, {151, 150});
    EXPECT_EQ(layoutOf(*session, "holder").x, 1);
    EXPECT_EQ(layoutOf(*session, "holder").y, 0);
    EXPECT_EQ(layoutOf(*session, "inner").x, 4);
}

TEST_F(EditorSessionCanvasMoveTest, AMovedNodeStillSnapsToItsNeighbours) {
    // Dragged by (227, 1), "chip" would span x 347 ... 397 and y 421 ... 461: its centre line comes 2 from
    // the float's (370) and its top 1 from the locked node's (420).
    const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
    // Snapping takes 2 off the horizontal travel and 1 off the vertical: x is 20 + 227 - 2 = 245
    // and y is 20 + 1 - 1 = 20. The second pull comes from "pinned", so a locked node cannot be
    // moved but still attracts others.
    session->moveNodeOnCanvas(NodeID("chip"), {140, 440}, {367, 441});
    EXPECT_EQ(layoutOf(*session, "chip").x, 245);
    EXPECT_EQ(layoutOf(*session, "chip").y, 20);
}

// A refused move must leave no undo step, or undo would appear to do nothing. The last row
// releases at y 240, 40 below the row's bottom edge at 200, so the cell neither detaches nor
// changes its place.
TEST_F(EditorSessionCanvasMoveTest, SingleMovesThatMeanNothingDispatchNothing) {
    struct Row {
        const char* name;
        std::string id;
        Point to;
    };
    const std::vector<Row> rows = {
        {"missing node", "ghost", {300, 300}},
        {"page", "page-1", {300, 300}},
        {"locked node", "pinned", {300, 300}},
        {"under half a point on both axes", "chip", {140.4, 440.4}},
        {"row child dragged out by less than 48", "cell-a", {150, 240}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        // The press point has to suit the node: "cell-a" is held at its centre, and the half-point
        // row needs 140, 440 so that its travel is 0.4 on both axes.
        const Point from = row.id == "cell-a" ? Point{150, 140} : Point{140, 440};
        session->moveNodeOnCanvas(NodeID(row.id), from, row.to);
        EXPECT_FALSE(session->canUndo());
    }
}

// The error is thrown through moveNodeOnCanvas instead of being turned into a silent refusal, and
// it must leave the history untouched.
TEST_F(EditorSessionCanvasMoveTest, TheNegotiatorsErrorsReachTheCaller) {
    // Without a layout the drag cannot start.
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(movingCanvas()));
    try {
        session->moveNodeOnCanvas(NodeID("chip"), {140, 440}, {200, 440});
        FAIL() << "expected layoutMissing";
    } catch (const DragError& error) {
        EXPECT_EQ(error, DragError::layoutMissing(NodeID("chip")));
    }
    EXPECT_FALSE(session->canUndo());
}

// Half a point on either axis is enough to move, and less than that on both is ignored. Group
// moves do not snap: with 0.5 up, "chip" stays at 19.5, although a lone "chip" 1 point off the top
// edge of "pinned" is pulled back to it.
TEST_F(EditorSessionCanvasMoveTest, SeveralNodesMoveByPositionInOneStep) {
    struct Row {
        const char* name;
        Point delta;
        bool moves;
    };
    const std::vector<Row> rows = {
        {"0.4 on both axes", {0.4, 0.4}, false},
        {"0.5 across", {0.5, 0}, true},
        {"0.5 up", {0, -0.5}, true},
        {"far, the in-flow child bounded", {400, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        // "chip" is listed twice but must move by the delta once; applying it for each entry would
        // double its travel.
        session->moveNodesOnCanvas({NodeID("chip"), NodeID("float"), NodeID("chip")}, {0, 0}, row.delta);
        if (!row.moves) {
            EXPECT_FALSE(session->canUndo());
            continue;
        }
        EXPECT_EQ(undoLabel(*session), "Move selection");
        EXPECT_EQ(undoCount(*session), 1u);
        // 230 is the room to the right of "chip" in the box: 300 wide, less its x of 20 and its
        // width of 50. Each node is bounded on its own, so with a travel of 400 "chip" stops at
        // 250 while "float" goes on to 650.
        const double chipDx = std::min(row.delta.x, 230.0);
        EXPECT_EQ(layoutOf(*session, "chip").x, 20 + chipDx);
        EXPECT_EQ(layoutOf(*session, "chip").y, 20 + row.delta.y);
        EXPECT_EQ(layoutOf(*session, "float").x, 250 + row.delta.x);
        EXPECT_EQ(layoutOf(*session, "float").y, 150 + row.delta.y);
    }
}

// Repeats are removed before the choice between a single and a group move. Counted as two nodes,
// "cell-a" would stop the move, since a row's in-flow child cannot take part in a move of several.
TEST_F(EditorSessionCanvasMoveTest, RepeatsOfOneIdMoveItAsASingleNode) {
    const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
    session->moveNodesOnCanvas({NodeID("cell-a"), NodeID("cell-a")}, {150, 140}, {350, 140});
    EXPECT_EQ(undoLabel(*session), "Reorder node");
}

// A group move is all or nothing. "chip" could move alone and comes first, so its unchanged x
// shows that it is not moved before the second node is found to be immovable. The second nodes are
// locked, placed by a row, missing and a page.
TEST_F(EditorSessionCanvasMoveTest, OneImmovableNodeStopsAMoveOfSeveral) {
    const std::vector<std::vector<std::string>> selections = {
        {"chip", "pinned"},
        {"chip", "cell-a"},
        {"chip", "ghost"},
        {"chip", "page-1"},
    };
    for (const std::vector<std::string>& selection : selections) {
        SCOPED_TRACE(selection.back());
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        std::vector<NodeID> ids;
        for (const std::string& id : selection) {
            ids.emplace_back(id);
        }
        session->moveNodesOnCanvas(ids, {0, 0}, {10, 10});
        EXPECT_FALSE(session->canUndo());
        EXPECT_EQ(layoutOf(*session, "chip").x, 20);
    }
}

// Only the topmost selected node gets the delta, in whichever order the ids come. The box goes
// from 100 to 110 and carries "chip" from global x 120 to 130; moving both would write a local x
// of 30 and put it at 140.
TEST_F(EditorSessionCanvasMoveTest, ANodeMovedWithItsAncestorTravelsOnlyWithIt) {
    const std::vector<std::vector<std::string>> selections = {
        {"box", "chip"},
        {"chip", "box"},
        // The locked child moves with its container and does not stop the move.
        {"box", "pinned"},
    };
    for (const std::vector<std::string>& selection : selections) {
        SCOPED_TRACE(selection.front() + ", " + selection.back());
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        std::vector<NodeID> ids;
        for (const std::string& id : selection) {
            ids.emplace_back(id);
        }
        session->moveNodesOnCanvas(ids, {0, 0}, {10, 10});
        EXPECT_EQ(undoLabel(*session), "Move selection");
        EXPECT_EQ(layoutOf(*session, "box").x, 110);
        EXPECT_EQ(layoutOf(*session, "box").y, 410);
        EXPECT_EQ(layoutOf(*session, "chip").x, 20);
        EXPECT_EQ(layoutOf(*session, "chip").y, 20);
        EXPECT_EQ(layoutOf(*session, "pinned").x, 200);
        EXPECT_EQ(globalFrameOf(*session, "chip").x, 130);
    }
}

// Uses "float" because an absolute node is not bounded, so clamping cannot hide a bad number. In
// the last row both points are finite but their difference, 2e308, is beyond the range of a
// double, so checking the points alone is not enough.
TEST_F(EditorSessionCanvasMoveTest, PointersWithoutFiniteNumbersMoveNothing) {
    using test_support::infinity;
    using test_support::nan;
    struct Row {
        const char* name;
        Point from;
        Point to;
    };
    const std::vector<Row> rows = {
        {"NaN press", {nan, 440}, {200, 440}},
        {"infinite release", {140, 440}, {140, -infinity}},
        {"a travel that overflows", {-1e308, 440}, {1e308, 440}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = laidOutSession(movingCanvas());
        session->moveNodeOnCanvas(NodeID("float"), row.from, row.to);
        session->moveNodesOnCanvas({NodeID("chip"), NodeID("float")}, row.from, row.to);
        EXPECT_FALSE(session->canUndo());
    }
}

// Here the travel is finite and only the sum is not: 1.5e308 + 1e308 becomes infinite. The
// resulting position therefore needs its own check. In the group move "chip" has a valid target,
// yet the whole move is dropped.
TEST_F(EditorSessionCanvasMoveTest, APositionThatWouldOverflowIsNotWritten) {
    DesignDocument document = movingCanvas();
    document.nodesById.update(NodeID("float"), [](DesignNode& node) { node.authored.layout.x = 1.5e308; });
    const std::unique_ptr<EditorSession> session = laidOutSession(std::move(document));
    session->moveNodeOnCanvas(NodeID("float"), {0, 0}, {1e308, 0});
    session->moveNodesOnCanvas({NodeID("chip"), NodeID("float")}, {0, 0}, {1e308, 0});
    EXPECT_FALSE(session->canUndo());
    EXPECT_EQ(layoutOf(*session, "float").x, 1.5e308);
}

// The allowed travel of "chip" runs from -20 to 300 - 50 - 20 = 230 across and from -20 to 200 -
// 40 - 20 = 140 down. "wide" cannot fit, so its delta becomes -30, which puts it on the left edge
// whatever was asked. Absolute nodes, children of a row and unknown ids get their delta back
// unchanged.
TEST_F(EditorSessionCanvasMoveTest, BoundedDeltaKeepsOnlyFreeformInFlowChildrenInside) {
    const DesignDocument document = movingCanvas();
    // Supplies the resolved layout that the rule takes along with the document, without needing a
    // session.
    const EditorBootstrapState laidOut("Canvas", document, Size{1080, 1350});
    struct Row {
        std::string id;
        Point delta;
        Point expected;
    };
    const std::vector<Row> rows = {
        {"chip", {-50, -50}, {-20, -20}},    {"chip", {400, 400}, {230, 140}},
        {"chip", {10, -5}, {10, -5}},        {"wide", {-10, 0}, {-30, 0}},
        {"float", {-500, 500}, {-500, 500}}, {"cell-a", {-500, 0}, {-500, 0}},
        {"ghost", {7, 7}, {7, 7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(boundedMoveDelta(NodeID(row.id), row.delta, laidOut.document, laidOut.resolvedLayout),
                  row.expected);
    }
}

} // namespace
} // namespace zentik
