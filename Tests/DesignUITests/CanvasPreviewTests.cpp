/*
 * Compares what the canvas shows during a resize or a move with what the session's edit functions
 * produce for the same gesture. PreviewCanvas feeds a document to a CanvasController, and the
 * tests step the pointer through it and read preview frames, layouts and offsets. On the other
 * side committedLayout applies the session's edit to a copy of the document and lays it out again;
 * the two must agree. Some tests set the gesture directly to reach a particular state. Expected
 * numbers rest on the frames in previewDocument, so moving a node there affects many rows.
 */
#include "DesignLayout/LayoutEngine.hpp"
#include "DesignUI/Canvas/CanvasController.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DesignUITests/CanvasFixtures.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveEdits.hpp"
#include "Platform/EnumText.hpp"
#include "Support/CanvasControllerTestAccess.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::canvasDocument;
using test_support::canvasInputs;
using test_support::placedNode;

// Used both for the canvas inputs and in committedLayout. The layouts are compared for equality,
// so both sides have to be laid out at the same size.
const Size previewPageSize{1000, 800};

// Gives only a fixed size and no position, so that the parent decides where the node goes.
DesignNode inFlowNode(const std::string& id, Size size) {
    DesignNode node = test_support::makeNode(id, NodeType::rect);
    node.authored.layout.width = Dimension::fixed(size.width);
    node.authored.layout.height = Dimension::fixed(size.height);
    return node;
}

DesignNode freeformFrame(const std::string& id, const Rect& frame) {
    DesignNode node = placedNode(id, NodeType::frame, frame);
    node.authored.layout.direction = LayoutDirection::freeform;
    return node;
}

// Page "page" 1000 x 800 holding, all absolute:
// - the rects "a" (100, 100, 50, 50), "b" (300, 100, 50, 50), "wide" (300, 250, 100, 50) and the locked
//   "locked" (700, 100, 50, 50);
// - "row" (100, 400, 400, 100), a row of the in-flow cells "cell-1", "cell-2", "cell-3" (100 x 80);
// - the freeform "frame" (600, 200, 200, 150) with the in-flow "inside" (40 x 40 at 10, 10) and the absolute
//   "loose" (30 x 30 at 100, 50);
// - the freeform "small" (850, 500, 100, 80) with the in-flow "huge" (120 x 100), larger than it;
// - the freeform "box" (20, 640, 110, 90) with the absolute "box-child" (60 x 40 at 0, 0).
DesignDocument previewDocument() {
    DesignNode locked = placedNode("locked", NodeType::rect, {700, 100, 50, 50});
    locked.authored.isLocked = true;
    DesignNode row = placedNode("row", NodeType::row, {100, 400, 400, 100});
    row.authored.layout.direction = LayoutDirection::row;
    DesignDocument document = canvasDocument(
        previewPageSize,
        {placedNode("a", NodeType::rect, {100, 100, 50, 50}),
         placedNode("b", NodeType::rect, {300, 100, 50, 50}),
         placedNode("wide", NodeType::rect, {300, 250, 100, 50}), std::move(locked), std::move(row),
         freeformFrame("frame", {600, 200, 200, 150}), freeformFrame("small", {850, 500, 100, 80}),
         freeformFrame("box", {20, 640, 110, 90})});
    // Attached in flow order and packed without gaps: the cells start at x 100, 200 and 300 on the
    // page, all at y 400. The reflow tests count on these positions.
    for (const char* id : {"cell-1", "cell-2", "cell-3"}) {
        test_support::attach(document, NodeID("row"), inFlowNode(id, {100, 80}));
    }
    // Its position is relative to "frame", so on the page it sits at (610, 210). "loose", attached
    // below, lands at (700, 250) in the same way.
    DesignNode inside = inFlowNode("inside", {40, 40});
    inside.authored.layout.x = 10;
    inside.authored.layout.y = 10;
    test_support::attach(document, NodeID("frame"), std::move(inside));
    test_support::attach(document, NodeID("frame"), placedNode("loose", NodeType::rect, {100, 50, 30, 30}));
    test_support::attach(document, NodeID("small"), inFlowNode("huge", {120, 100}));
    test_support::attach(document, NodeID("box"), placedNode("box-child", NodeType::rect, {0, 0, 60, 40}));
    return document;
}

// Holds the arguments of one onResizeNode call, so that a test can compare the whole call at once.
struct ResizeCall {
    NodeID id;
    ResizeHandle handle;
    Point start;
    Point end;
    std::optional<Rect> frame;

    friend bool operator==(const ResizeCall&, const ResizeCall&) = default;
};

// A controller with a document, a selection and a resize callback that only records. Nothing is
// committed back, so the document stays as it was before the gesture and can be handed to the
// session's edit functions afterwards. The callback holds a pointer to this object, so it has to
// stay where it was constructed.
struct PreviewCanvas {
    CanvasController controller;
    std::vector<ResizeCall> resizes;

    explicit PreviewCanvas(std::vector<NodeID> selected = {},
                           std::optional<DesignDocument> document = std::nullopt) {
        // Without a document of its own a test gets previewDocument.
        setDocument(document ? std::move(*document) : previewDocument(), std::move(selected));
        CanvasCallbacks callbacks;
        callbacks.onResizeNode = [this](const NodeID& id, ResizeHandle handle, Point start, Point end,
                                        const std::optional<Rect>& frame) {
            resizes.push_back({id, handle, start, end, frame});
        };
        controller.setCallbacks(std::move(callbacks));
    }

    // Replaces all inputs but keeps the controller, so a test can change the document between two
    // steps of one gesture.
    void setDocument(DesignDocument document, std::vector<NodeID> selected) {
        CanvasInputs inputs = canvasInputs(std::move(document), previewPageSize);
        inputs.selection = SelectionState(std::move(selected));
        controller.setInputs(std::move(inputs));
    }

    const CanvasViewState& state() const { return controller.state(); }
    const DesignDocument& document() const { return controller.inputs().document; }
    const ResolvedLayout& layout() const { return controller.inputs().layout; }

    // A press at `start` and one drag step to `current`, the select tool active.
    void drag(Point start, Point current) {
        // The press is a step without travel, from start to start. Nothing ends the drag, so its
        // preview, guides and proposal can still be read from the state afterwards.
        controller.updateDrag(start, start, {});
        controller.updateDrag(start, current, {});
    }
};

// The layout the document gets once the session's edit for the gesture has been committed.
ResolvedLayout committedLayout(const DesignDocument& document, const std::optional<EditorEdit>& edit) {
    // Works on a copy, so the canvas's document is untouched. Without an edit the result is simply
    // the layout of the document as it stands.
    DesignDocument committed = document;
    if (edit) {
        for (const AnyEditorCommand& command : edit->change.commands) {
            // Each command is checked against the document as the commands before it left it, so
            // validating them all up front would not be the same.
            command.validate(committed);
            command.apply(committed);
        }
    }
    return LayoutEngine().layout(committed, previewPageSize);
}

Rect globalFrame(const ResolvedLayout& layout, const std::string& id) {
    const ResolvedNodeLayout* entry = layout[NodeID(id)];
    // An unknown id gives an empty rect, so the comparison fails with a readable value instead of
    // reading through null.
    return entry != nullptr ? entry->globalFrame : Rect{};
}

TEST(CanvasPreviewTests, HitTargetsAreTheSingleSelectedNodesHandleSquaresAtTheDisplayScale) {
    // Handles belong to exactly one selected node: no selection and a selection of two both give
    // none.
    EXPECT_TRUE(PreviewCanvas().controller.resizeHandleHitTargets(1).empty());
    EXPECT_TRUE(
        PreviewCanvas(test_support::nodeIds({"a", "b"})).controller.resizeHandleHitTargets(1).empty());

    PreviewCanvas canvas(test_support::nodeIds({"wide"}));
    const Rect frame{300, 250, 100, 50};
    // The side is 24 divided by the scale, but at least 10 document points: 24 / 0.02 = 1200,
    // while 24 / 4 = 6 is raised to 10.
    for (const auto& [scale, side] : std::vector<std::pair<double, double>>{{1, 24}, {4, 10}, {0.02, 1200}}) {
        SCOPED_TRACE(scale);
        const std::vector<ResizeHandleHitTarget> targets = canvas.controller.resizeHandleHitTargets(scale);
        ASSERT_EQ(targets.size(), 8U);
        for (std::size_t index = 0; index < targets.size(); ++index) {
            // The targets come in the order of allCases<ResizeHandle>. The order matters where
            // squares overlap, since the first one that holds the point wins.
            const ResizeHandle handle = allCases<ResizeHandle>()[index];
            const Point anchor = resizeHandleAnchor(frame, handle);
            EXPECT_EQ(targets[index],
                      (ResizeHandleHitTarget{
                          NodeID("wide"), handle, {anchor.x - side / 2, anchor.y - side / 2, side, side}}));
            // The dot drawn on the handle lies inside its press square.
            EXPECT_EQ(hitResizeTarget({targets[index]}, anchor), targets[index]);
        }
    }
    // At 0.02 every square holds the node's centre: the first in handle order wins.
    EXPECT_EQ(hitResizeTarget(canvas.controller.resizeHandleHitTargets(0.02), {350, 275})->handle,
              ResizeHandle::topLeading);

    // Handles are offered even where a resize cannot start:
    // AResizeThatCannotStartRestsAndTheNextStepTriesAgain shows that both of these nodes refuse
    // one.
    EXPECT_EQ(PreviewCanvas(test_support::nodeIds({"page"})).controller.resizeHandleHitTargets(1).size(), 8U);
    EXPECT_EQ(PreviewCanvas(test_support::nodeIds({"locked"})).controller.resizeHandleHitTargets(1).size(),
              8U);
}

// One pointer step from a press on a handle, with the frame expected both in the preview and after
// the commit.
struct ResizeRow {
    std::string what;
    ResizeHandle handle;
    Point start;
    Point current;
    Rect preview;
};

TEST(CanvasPreviewTests, AResizeStepPreviewsTheFrameTheSessionCommits) {
    // "wide" spans x 300 to 400 and the minimum width is 8, so dragging its leading edge too far
    // stops at 392. The left edge and the width are rounded separately, halves away from zero: a
    // left edge at 10.5 leaves a width of 389.5, giving 11 and 390, and -10.5 leaves 410.5, giving
    // -11 and 411. In the last row the edge at 355 is 5 from b's right edge, so it moves to 350.
    const std::vector<ResizeRow> rows{
        {"trailing left by 200: the minimum width, left edge kept",
         ResizeHandle::trailing,
         {400, 275},
         {200, 275},
         {300, 250, 8, 50}},
        {"leading right by 200: the minimum width, right edge kept",
         ResizeHandle::leading,
         {300, 275},
         {500, 275},
         {392, 250, 8, 50}},
        {"x 10.5 rounds to 11", ResizeHandle::leading, {300, 275}, {10.5, 275}, {11, 250, 390, 50}},
        {"x -10.5 rounds to -11", ResizeHandle::leading, {300, 275}, {-10.5, 275}, {-11, 250, 411, 50}},
        {"the edge snaps to b's right edge within 6",
         ResizeHandle::leading,
         {300, 275},
         {355, 275},
         {350, 250, 50, 50}},
    };
    for (const ResizeRow& row : rows) {
        SCOPED_TRACE(row.what);
        PreviewCanvas canvas(test_support::nodeIds({"wide"}));
        // The first step is the press without travel, the second moves the pointer to the row's
        // end point.
        canvas.controller.updateResize(NodeID("wide"), row.handle, row.start, row.start);
        canvas.controller.updateResize(NodeID("wide"), row.handle, row.start, row.current);
        EXPECT_EQ(canvas.controller.resizedNodeFrame(), (ResizedNodeFrame{NodeID("wide"), row.preview}));
        const ResizeDocumentPreview* preview = canvas.controller.resizeDocumentPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(globalFrame(preview->layout, "wide"), row.preview);
        // Compares addresses: during the resize the canvas has to show the preview's own layout,
        // not the current one or an equal copy.
        EXPECT_EQ(&canvas.controller.displayLayout(), &preview->layout);

        canvas.controller.endResize(NodeID("wide"), row.handle, row.start, row.current);
        ASSERT_EQ(canvas.resizes.size(), 1U);
        // The callback gets the raw pointer positions together with the rounded and snapped frame,
        // so the session can commit exactly what was shown.
        EXPECT_EQ(canvas.resizes.front(),
                  (ResizeCall{NodeID("wide"), row.handle, row.start, row.current, row.preview}));
        // Releasing the handle leaves nothing of the gesture behind.
        EXPECT_EQ(canvas.state(), CanvasViewState{});
        // The session commits the previewed frame to what the preview showed.
        const std::optional<EditorEdit> edit = canvasResizeToFrameEdit(
            canvas.document(), canvas.layout(), NodeID("wide"), row.handle, row.preview);
        // The canvas only recorded the call, so the edit is applied to the document from before
        // the gesture. Whole layouts are compared, which also catches a difference in nodes other
        // than "wide".
        EXPECT_EQ(committedLayout(canvas.document(), edit), preview->layout);
    }
}

// The node's frame is fractional on purpose. Rounding it as in a real resize would change it, for
// example x 500.25 to 500, so a click on the handle would alter the node. The empty call list
// shows that a release without travel is left alone.
TEST(CanvasPreviewTests, AHandlePressReleasedWithoutTravelCommitsNothing) {
    DesignDocument document = previewDocument();
    test_support::attach(document, NodeID("page"),
                         placedNode("fraction", NodeType::rect, {500.25, 600.75, 40.5, 30.5}));
    PreviewCanvas canvas(test_support::nodeIds({"fraction"}), std::move(document));
    // The middle of the left edge: 600.75 + 30.5 / 2 = 616.
    const Point handle{500.25, 616};
    canvas.controller.updateResize(NodeID("fraction"), ResizeHandle::leading, handle, handle);
    canvas.controller.endResize(NodeID("fraction"), ResizeHandle::leading, handle, handle);
    EXPECT_TRUE(canvas.resizes.empty());
    EXPECT_EQ(canvas.state(), CanvasViewState{});
}

TEST(CanvasPreviewTests, AResizedRowChildReflowsItsSiblingsFromTheCopy) {
    PreviewCanvas canvas(test_support::nodeIds({"cell-1"}));
    const Point handle{200, 440};
    canvas.controller.updateResize(NodeID("cell-1"), ResizeHandle::trailing, handle, handle);
    // Moves the trailing edge 50 to the right: "cell-1" grows from 100 to 150, and "cell-2" is
    // pushed from x 200 to 250.
    canvas.controller.updateResize(NodeID("cell-1"), ResizeHandle::trailing, handle, {250, 440});
    const ResizeDocumentPreview* preview = canvas.controller.resizeDocumentPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(globalFrame(preview->layout, "cell-1"), (Rect{100, 400, 150, 80}));
    EXPECT_EQ(globalFrame(preview->layout, "cell-2"), (Rect{250, 400, 100, 80}));
    // The drawn commands come from the same preview as the layout, so what is painted and what is
    // measured cannot drift apart.
    EXPECT_EQ(&canvas.controller.displayCommands(), &preview->commands);
    const std::optional<EditorEdit> edit = canvasResizeToFrameEdit(
        canvas.document(), canvas.layout(), NodeID("cell-1"), ResizeHandle::trailing, {100, 400, 150, 80});
    EXPECT_EQ(committedLayout(canvas.document(), edit), preview->layout);

    // A frame whose command the copy refuses (below the minimum) shows the current document.
    TransientGesture::Resize belowMinimum = std::get<TransientGesture::Resize>(canvas.state().gesture.value);
    // Only the preview frame of the live gesture is replaced, so its width of 4, under the minimum
    // of 8, is the one reason for the refusal.
    belowMinimum.preview = ResizePreview{{100, 400, 4, 80}};
    CanvasControllerTestAccess::setGesture(canvas.controller, {belowMinimum});
    EXPECT_EQ(canvas.controller.resizeDocumentPreview(), nullptr);
    // Without a preview the display falls back to the layout in the inputs, again the same object.
    EXPECT_EQ(&canvas.controller.displayLayout(), &canvas.layout());
}

TEST(CanvasPreviewTests, AResizeThatCannotStartRestsAndTheNextStepTriesAgain) {
    for (const char* id : {"page", "locked"}) {
        SCOPED_TRACE(id);
        PreviewCanvas canvas(test_support::nodeIds({id}));
        // Leaves an old drag with one snap guide in place, so the empty state below shows that a
        // refused resize also clears the gesture before it.
        CanvasControllerTestAccess::setGesture(
            canvas.controller, {TransientGesture::Drag{{}, std::nullopt, std::nullopt, {SnapGuide{}}}});
        canvas.controller.updateResize(NodeID(id), ResizeHandle::trailing, {750, 125}, {760, 125});
        EXPECT_EQ(canvas.state(), CanvasViewState{});
        EXPECT_EQ(canvas.controller.resizeDocumentPreview(), nullptr);
    }
    DesignDocument unlocked = previewDocument();
    // Unlocks a copy of the document that the same canvas receives between two steps.
    unlocked.nodesById.update(NodeID("locked"), [](DesignNode& node) { node.authored.isLocked = false; });
    PreviewCanvas canvas(test_support::nodeIds({"locked"}));
    // Refused, as the node is still locked at this point.
    canvas.controller.updateResize(NodeID("locked"), ResizeHandle::trailing, {750, 125}, {760, 125});
    canvas.setDocument(std::move(unlocked), test_support::nodeIds({"locked"}));
    // The press point is the same as in the refused step. The resize starts from the node's frame
    // and counts the whole travel of 20, so the width becomes 70.
    canvas.controller.updateResize(NodeID("locked"), ResizeHandle::trailing, {750, 125}, {770, 125});
    EXPECT_EQ(canvas.controller.resizedNodeFrame(), (ResizedNodeFrame{NodeID("locked"), {700, 100, 70, 50}}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN in the middle of a running resize drops the gesture, so no frame is ever computed from
    // it.
    canvas.controller.updateResize(NodeID("locked"), ResizeHandle::trailing, {750, 125}, {nan, 125});
    EXPECT_EQ(canvas.state(), CanvasViewState{});
}

// One drag with what it should preview. An empty selection means that the press picks the node
// under the pointer.
struct DragRow {
    std::string what;
    std::vector<NodeID> selected;
    Point start;
    Point end;
    // The preview frame of each dragged node.
    std::map<NodeID, Rect> frames;
    // How many snap guides the step shows; 0 stands for no snapping.
    std::size_t guides;
};

TEST(CanvasPreviewTests, ADragPreviewsWhatTheSessionCommitsForTheSamePoints) {
    // The first row moves "a" by (194, 210) to x 294, exactly 6 from b's left edge, so it snaps to
    // 300; at 293.99 it stays and keeps its fraction, as moves are not rounded. In the fourth row
    // "b" lands at 597, only 3 from the frame's edge at 600, and still does not snap. "inside"
    // would reach x 907 but stops at 760, the frame's right edge at 800 less its own width of 40.
    // "huge" does not fit in "small", so it stays at (850, 500).
    const std::vector<DragRow> rows{
        {"within 6 of b's left edge: snaps, with a guide",
         {},
         {110, 110},
         {304, 320},
         {{NodeID("a"), {300, 310, 50, 50}}},
         1},
        {"6.01 away: no snap", {}, {110, 110}, {303.99, 320}, {{NodeID("a"), {293.99, 310, 50, 50}}}, 0},
        {"a container never snaps to its own children",
         test_support::nodeIds({"box"}),
         {100, 700},
         {103, 703},
         {{NodeID("box"), {23, 643, 110, 90}}},
         0},
        {"two nodes: no snap, the in-flow child of the freeform frame kept inside it",
         test_support::nodeIds({"inside", "b"}),
         {310, 110},
         {607, 113},
         {{NodeID("b"), {597, 103, 50, 50}}, {NodeID("inside"), {760, 213, 40, 40}}},
         0},
        {"an absolute child may leave its frame",
         {},
         {710, 260},
         {820, 170},
         {{NodeID("loose"), {810, 160, 30, 30}}},
         0},
        {"a node larger than its parent sits at the parent's top-left",
         {},
         {900, 550},
         {910, 560},
         {{NodeID("huge"), {850, 500, 120, 100}}},
         0},
    };
    for (const DragRow& row : rows) {
        SCOPED_TRACE(row.what);
        PreviewCanvas canvas(row.selected);
        canvas.drag(row.start, row.end);
        ASSERT_TRUE(canvas.state().gesture.dragPreview());
        EXPECT_EQ(canvas.state().gesture.dragPreview()->framesByNodeId, row.frames);
        EXPECT_EQ(canvas.state().gesture.snapGuides().size(), row.guides);

        // The expected frames also name the dragged nodes, which covers those picked by the press
        // without being selected.
        std::vector<NodeID> dragged;
        for (const auto& [id, frame] : row.frames) {
            dragged.push_back(id);
        }
        // The session gets the two pointer positions and not the preview's frames, so it has to
        // reach the same snapping and clamping by itself. A change to either rule on one side only
        // fails here.
        const ResolvedLayout committed =
            committedLayout(canvas.document(),
                            canvasMoveEdit(canvas.document(), canvas.layout(), dragged, row.start, row.end));
        for (const auto& [id, frame] : row.frames) {
            SCOPED_TRACE(id.rawValue());
            EXPECT_EQ(globalFrame(committed, id.rawValue()), frame);
        }
    }
}

TEST(CanvasPreviewTests, APointerThatIsNotFiniteGivesNoDragPreview) {
    PreviewCanvas canvas;
    // A finite step comes first, so that there is a preview for the next step to remove.
    canvas.drag({110, 110}, {130, 130});
    ASSERT_TRUE(canvas.state().gesture.dragPreview());
    // One coordinate that is not finite is enough to drop the preview and the guides.
    canvas.controller.updateDrag({110, 110}, {std::numeric_limits<double>::infinity(), 130}, {});
    EXPECT_FALSE(canvas.state().gesture.dragPreview());
    EXPECT_TRUE(canvas.state().gesture.snapGuides().empty());
    EXPECT_EQ(canvas.controller.previewOffset(NodeID("a")), std::nullopt);
}

TEST(CanvasPreviewTests, AChildOfADraggedNodeMovesWithIt) {
    PreviewCanvas canvas(test_support::nodeIds({"box"}));
    canvas.drag({100, 700}, {103, 703});
    ASSERT_TRUE(canvas.state().gesture.dragPreview());
    // Only "box" has a preview frame. Its child takes the offset from there: (23, 643) less (20,
    // 640) is (3, 3).
    EXPECT_EQ(canvas.controller.inheritedDragOffset(NodeID("box-child")), (Point{3, 3}));
    EXPECT_EQ(canvas.controller.previewOffset(NodeID("box-child")), (Point{3, 3}));
    // A node outside the drag has no offset at all, which is different from an offset of zero.
    EXPECT_EQ(canvas.controller.previewOffset(NodeID("a")), std::nullopt);
    EXPECT_EQ(CanvasController::dragBounds(*canvas.state().gesture.dragPreview()), (Rect{23, 643, 110, 90}));
}

TEST(CanvasPreviewTests, OverARowAnInsertProposalReflowsTheSiblingsAsTheCommitDoes) {
    PreviewCanvas canvas;
    const Point start{110, 110};
    // Inside "row", which spans (100, 400) to (500, 500), so the drag proposes an insert there.
    const Point end{210, 440};
    canvas.drag(start, end);
    ASSERT_TRUE(canvas.state().gesture.dropProposal());
    ASSERT_EQ(canvas.state().gesture.dropProposal()->kind, DropProposalKind::insertIntoFlow);
    const ResolvedLayout* reflowed = canvas.controller.flowDropPreviewLayout();
    ASSERT_NE(reflowed, nullptr);
    // The same layout for every paint of the step.
    EXPECT_EQ(canvas.controller.flowDropPreviewLayout(), reflowed);

    const ResolvedLayout committed =
        committedLayout(canvas.document(), canvasMoveEdit(canvas.document(), canvas.layout(),
                                                          test_support::nodeIds({"a"}), start, end));
    bool someSiblingMoved = false;
    for (const char* id : {"cell-1", "cell-2", "cell-3"}) {
        SCOPED_TRACE(id);
        const Rect now = globalFrame(canvas.layout(), id);
        // A sibling that the insert does not push has no offset and counts as unmoved.
        const Point offset = canvas.controller.previewOffset(NodeID(id)).value_or(Point{0, 0});
        EXPECT_EQ((Rect{now.x + offset.x, now.y + offset.y, now.width, now.height}),
                  globalFrame(committed, id));
        // Without this check the loop would also pass if neither the preview nor the commit moved
        // a cell.
        someSiblingMoved = someSiblingMoved || offset != Point{0, 0};
    }
    EXPECT_TRUE(someSiblingMoved);
    // The dragged node follows the pointer, not the reflow.
    EXPECT_EQ(canvas.controller.inheritedFlowPreviewOffset(NodeID("a")), std::nullopt);
    // The plain pointer travel, end less start: 210 - 110 = 100 and 440 - 110 = 330.
    EXPECT_EQ(canvas.controller.previewOffset(NodeID("a")), (Point{100, 330}));
}

TEST(CanvasPreviewTests, OnlyFlowProposalsReflow) {
    for (DropProposalKind kind : {DropProposalKind::reparentAsOverlay, DropProposalKind::detachFromParent,
                                  DropProposalKind::invalid}) {
        SCOPED_TRACE(toText(kind));
        PreviewCanvas canvas;
        // The proposal names a real node, a real row and an index, so the kind is what keeps the
        // siblings in place.
        CanvasControllerTestAccess::setGesture(
            canvas.controller,
            {TransientGesture::Drag{{},
                                    std::nullopt,
                                    DropProposal{kind, NodeID("a"), NodeID("row"), 1, PositioningMode::inFlow,
                                                 Point{0, 0}, 1, ""},
                                    {}}});
        EXPECT_EQ(canvas.controller.flowDropPreviewLayout(), nullptr);
        EXPECT_EQ(canvas.controller.previewOffset(NodeID("cell-2")), std::nullopt);
    }
    // A reorder inside the row reflows; one the negotiator cannot turn into a command shows nothing.
    PreviewCanvas canvas;
    // Moves the last cell to the front of its own row.
    DropProposal reorder{DropProposalKind::reorderInsideFlow,
                         NodeID("cell-3"),
                         NodeID("row"),
                         0,
                         PositioningMode::inFlow,
                         std::nullopt,
                         1,
                         ""};
    CanvasControllerTestAccess::setGesture(canvas.controller,
                                           {TransientGesture::Drag{{}, std::nullopt, reorder, {}}});
    // "cell-3" is 100 wide and now comes first, so "cell-1" moves right by 100. The dragged cell
    // itself gets no offset from the reflow.
    EXPECT_EQ(canvas.controller.previewOffset(NodeID("cell-1")), (Point{100, 0}));
    EXPECT_EQ(canvas.controller.previewOffset(NodeID("cell-3")), std::nullopt);
    // Without a target parent there is no row to reorder in, so the proposal gives no layout.
    reorder.targetParentId.reset();
    CanvasControllerTestAccess::setGesture(canvas.controller,
                                           {TransientGesture::Drag{{}, std::nullopt, reorder, {}}});
    EXPECT_EQ(canvas.controller.flowDropPreviewLayout(), nullptr);
}

TEST(CanvasPreviewTests, GuidesScaleWithTheRenderScaleAndDragBoundsEncloseEveryFrame) {
    const std::vector<SnapGuide> guides{
        {SnapAxis::vertical, 150, SnapAnchor::leading, SnapAnchor::trailing, NodeID("a")}};
    EXPECT_EQ(scaled(guides, 2).front().position, 300);
    // A scale this close to 1 leaves the guides exactly as they are; multiplying would give
    // 150.0075.
    EXPECT_EQ(scaled(guides, 1.00005), guides);
    std::vector<SnapGuide> doubled = guides;
    doubled.front().position = 300;
    // Only the position is scaled; the axis, the anchors and the node id stay the same.
    EXPECT_EQ(scaled(guides, 2), doubled);

    EXPECT_EQ(CanvasController::dragBounds(DragPreview{}), std::nullopt);
    // "a" covers x 10 to 40 and y 20 to 60, "b" covers x -5 to 5 and y 50 to 55. Together that is
    // x -5 to 40 and y 20 to 60, so 45 by 40.
    EXPECT_EQ(CanvasController::dragBounds(
                  DragPreview{{{NodeID("a"), {10, 20, 30, 40}}, {NodeID("b"), {-5, 50, 10, 5}}}}),
              (Rect{-5, 20, 45, 40}));
}

} // namespace
} // namespace zentik
