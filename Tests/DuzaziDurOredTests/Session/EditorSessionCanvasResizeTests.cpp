/*
 * Exercises resizeNodeOnCanvas on an editor session in its two call forms: a handle with a start
 * and an end point, and a handle with a ready frame. A drag is snapped to nearby edges and then
 * rounded, while a given frame is only rounded. A resize that changes the node leaves the undo
 * label "Update layout"; refusals arrive as ResizeError, and calls with non-finite numbers return
 * quietly, neither leaving anything to undo. The cases share the canvas built by resizingCanvas
 * and read results back from the stored layout.
 */
#include "DuzaziDurOredTests/Session/CanvasEditingFixture.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::addRootPage;
using test_support::attach;
using test_support::makePage;
using test_support::placedContainer;
using test_support::placedNode;

// page-1 (0, 0, 1000 x 800) with "panel" (600, 100, 100 x 100), "post" (736, 300, 20 x 20) and the locked
// "locked" (100, 100, 50 x 50); and "holder" (200, 400, 260 x 200) holding "inner" 4 from its top left
// corner.
DesignDocument resizingCanvas() {
    // The expected numbers below depend on these gaps: panel's right edge is at 700, 36 short of
    // post's left edge at 736, and inner's left edge is at 204 on the page, 4 inside holder.
    DesignDocument document = DesignDocument::empty("0.1");
    addRootPage(document, makePage("page-1", 1000, 800));
    const NodeID page("page-1");
    attach(document, page, placedNode("panel", NodeType::rect, {600, 100, 100, 100}));
    attach(document, page, placedNode("post", NodeType::rect, {736, 300, 20, 20}));
    DesignNode locked = placedNode("locked", NodeType::rect, {100, 100, 50, 50});
    locked.authored.isLocked = true;
    attach(document, page, locked);
    attach(document, page,
           placedContainer("holder", NodeType::frame, LayoutDirection::freeform, {200, 400, 260, 200}));
    attach(document, NodeID("holder"), placedNode("inner", NodeType::rect, {4, 4, 50, 50}));
    return document;
}

class EditorSessionCanvasResizeTest : public test_support::CanvasEditingFixture {
  protected:
    // Compares exactly, without a tolerance, and wants both sizes stored as fixed dimensions, so a
    // right number held as another kind of dimension still fails.
    static void expectFrame(const EditorSession& session, const std::string& id, Rect expected) {
        const LayoutProperties& layout = layoutOf(session, id);
        EXPECT_EQ(layout.x, expected.x);
        EXPECT_EQ(layout.y, expected.y);
        EXPECT_EQ(layout.width, Dimension::fixed(expected.width));
        EXPECT_EQ(layout.height, Dimension::fixed(expected.height));
    }
};

TEST_F(EditorSessionCanvasResizeTest, AHandleDragIsSnappedThenRoundedToWholePoints) {
    // Each drag starts on the edge being moved, so `to` gives that edge's position before snapping
    // and rounding.
    struct Row {
        const char* name;
        std::string id;
        ResizeHandle handle;
        Point from;
        Point to;
        Rect expected;
    };
    // In the first row the edge reaches 733.3, which is 2.7 from 736, so it snaps and the width
    // becomes 136. In the leading row the edge goes to 590.5 and the width to 109.5; both round
    // up, to 591 and 110, so the right edge ends at 701 rather than 700. The drag to 500 would
    // give a width of -100 and stops at 8, with the left edge still at 600.
    const std::vector<Row> rows = {
        {"right edge snaps to the post's left edge",
         "panel",
         ResizeHandle::trailing,
         {700, 150},
         {733.3, 150},
         {600, 100, 136, 100}},
        {"nothing in reach: rounded down",
         "panel",
         ResizeHandle::trailing,
         {700, 150},
         {720.4, 150},
         {600, 100, 120, 100}},
        {"halves away from zero",
         "panel",
         ResizeHandle::leading,
         {600, 150},
         {590.5, 150},
         {591, 100, 110, 100}},
        {"bottom edge", "panel", ResizeHandle::bottom, {650, 200}, {650, 203.5}, {600, 100, 100, 104}},
        {"dragged past the opposite edge keeps 8",
         "panel",
         ResizeHandle::trailing,
         {700, 150},
         {500, 150},
         {600, 100, 8, 100}},
        // Only the resized node is left out of snapping: its child does not move, so its edge is a target.
        {"a container's edge snaps to its own child",
         "holder",
         ResizeHandle::leading,
         {200, 450},
         {202, 450},
         {204, 400, 256, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new session for each row starts from the same frame and an empty history, so the label
        // and the frame come from this one resize.
        const std::unique_ptr<EditorSession> session = laidOutSession(resizingCanvas());
        session->resizeNodeOnCanvas(NodeID(row.id), row.handle, row.from, row.to);
        EXPECT_EQ(undoLabel(*session), "Update layout");
        expectFrame(*session, row.id, row.expected);
    }
}

TEST_F(EditorSessionCanvasResizeTest, APreviewedFrameIsRoundedAndNotSnapped) {
    struct Row {
        Rect frame;
        Rect expected;
    };
    // Position and size are rounded separately, halves away from zero: -2.5 gives -3 and -0.5
    // gives -1. The right edge may therefore shift: 3.5 + 10.5 is 14, but 4 + 11 is 15. A width of
    // 7.5 is accepted because it is 8 once rounded.
    const std::vector<Row> rows = {
        {{3.5, 7.5, 10.5, 20.4}, {4, 8, 11, 20}},
        {{-2.5, -0.5, 12.5, 8.5}, {-3, -1, 13, 9}},
        {{0, 0, 7.5, 8}, {0, 0, 8, 8}},
        // 2 from the post's left edge, and kept there.
        {{600, 100, 134, 100}, {600, 100, 134, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.frame.x) + ", " + testing::PrintToString(row.frame.width));
        const std::unique_ptr<EditorSession> session = laidOutSession(resizingCanvas());
        session->resizeNodeOnCanvas(NodeID("panel"), ResizeHandle::bottomTrailing, row.frame);
        EXPECT_EQ(undoLabel(*session), "Update layout");
        expectFrame(*session, "panel", row.expected);
    }
}

TEST_F(EditorSessionCanvasResizeTest, AResizeToTheFrameTheNodeHasMakesNoStep) {
    DesignDocument document = resizingCanvas();
    // A frame with fractions shows that a drag of no distance does not round what is stored;
    // rounding would turn x 10.25 into 10 and width 30.5 into 31, and so make a step.
    attach(document, NodeID("page-1"), placedNode("fraction", NodeType::rect, {10.25, 20.75, 30.5, 40.5}));
    const std::unique_ptr<EditorSession> session = laidOutSession(document);
    session->resizeNodeOnCanvas(NodeID("panel"), ResizeHandle::trailing, {700, 150}, {700, 150});
    session->resizeNodeOnCanvas(NodeID("panel"), ResizeHandle::bottomTrailing, Rect{600, 100, 100, 100});
    session->resizeNodeOnCanvas(NodeID("fraction"), ResizeHandle::leading, {10.25, 40}, {10.25, 40});
    EXPECT_FALSE(session->canUndo());
    const LayoutProperties& fraction = layoutOf(*session, "fraction");
    EXPECT_EQ(fraction.x, 10.25);
    EXPECT_EQ(fraction.y, 20.75);
    EXPECT_EQ(fraction.width, Dimension::fixed(30.5));
}

TEST_F(EditorSessionCanvasResizeTest, TheResizeControllersRefusalsReachTheCallerWithNothingDispatched) {
    struct Row {
        const char* name;
        std::string id;
        Rect frame;
        ResizeError expected;
    };
    // The minimum is tested on the rounded size: 7.4 becomes 7 and is refused, where 7.5 in the
    // test above becomes 8 and passes.
    const std::vector<Row> rows = {
        {"narrower than 8 after rounding",
         "panel",
         {600, 100, 7.4, 100},
         ResizeError::sizeBelowMinimum(NodeID("panel"))},
        {"locked", "locked", {100, 100, 60, 60}, ResizeError::nodeIsLocked(NodeID("locked"))},
        {"missing", "ghost", {100, 100, 60, 60}, ResizeError::nodeIsNotResizable(NodeID("ghost"))},
        {"page", "page-1", {0, 0, 500, 500}, ResizeError::nodeIsNotResizable(NodeID("page-1"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = laidOutSession(resizingCanvas());
        try {
            session->resizeNodeOnCanvas(NodeID(row.id), ResizeHandle::bottomTrailing, row.frame);
            // Reached only when the call returns without throwing, which would otherwise let the
            // row pass unnoticed.
            ADD_FAILURE() << "expected " << row.expected.what();
        } catch (const ResizeError& error) {
            EXPECT_EQ(error, row.expected);
        }
        // The drag form must refuse the same nodes with the same error. Panel is left out because
        // a drag stops at the minimum of 8 instead of failing.
        if (row.id != "panel") {
            try {
                session->resizeNodeOnCanvas(NodeID(row.id), ResizeHandle::trailing, {0, 0}, {20, 0});
                ADD_FAILURE() << "expected " << row.expected.what();
            } catch (const ResizeError& error) {
                EXPECT_EQ(error, row.expected);
            }
        }
        EXPECT_FALSE(session->canUndo());
    }
}

TEST_F(EditorSessionCanvasResizeTest, WithoutALayoutTheResizeCannotStart) {
    // The drag itself is valid, 700 to 720 on an unlocked node, so the missing layout is the only
    // reason left for the error.
    const std::unique_ptr<EditorSession> session = makeSession(bootstrapOf(resizingCanvas()));
    EXPECT_THROW(session->resizeNodeOnCanvas(NodeID("panel"), ResizeHandle::trailing, {700, 150}, {720, 150}),
                 ResizeError);
    EXPECT_FALSE(session->canUndo());
}

TEST_F(EditorSessionCanvasResizeTest, NumbersThatAreNotFiniteResizeNothing) {
    using test_support::infinity;
    using test_support::nan;
    const std::unique_ptr<EditorSession> session = laidOutSession(resizingCanvas());
    // With finite numbers "ghost" is refused with a ResizeError. Here an exception would fail the
    // test, so the numbers have to be checked before the node is looked up.
    for (const std::string& id : {"panel", "ghost"}) {
        SCOPED_TRACE(id);
        session->resizeNodeOnCanvas(NodeID(id), ResizeHandle::trailing, {nan, 150}, {720, 150});
        session->resizeNodeOnCanvas(NodeID(id), ResizeHandle::trailing, {700, 150}, {infinity, 150});
        // Both points are finite, but their difference, -1e308 - 1e308, overflows to minus
        // infinity, so checking the inputs alone would not be enough.
        session->resizeNodeOnCanvas(NodeID(id), ResizeHandle::leading, {1e308, 150}, {-1e308, 150});
        session->resizeNodeOnCanvas(NodeID(id), ResizeHandle::trailing, Rect{600, 100, nan, 100});
        session->resizeNodeOnCanvas(NodeID(id), ResizeHandle::trailing, Rect{-infinity, 100, 100, 100});
    }
    // One session can serve all the calls because none of them may change it; a single step made
    // by any of them shows up here.
    EXPECT_FALSE(session->canUndo());
    EXPECT_EQ(layoutOf(*session, "panel").width, Dimension::fixed(100));
}

} // namespace
} // namespace zentik
