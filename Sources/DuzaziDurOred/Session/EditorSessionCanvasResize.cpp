#include "DesignInteraction/SnapEngine.hpp"
#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// No side of a resized node goes below this while the handle moves, nor when it is committed.
constexpr Size resizingMinimumSize{8, 8};
// Rounding never leaves a side shorter than this.
constexpr double resizingSmallestSide = 1;

// Whole points, halves away from zero.
Rect resizingRoundedFrame(const Rect& frame) {
    return {std::round(frame.x), std::round(frame.y), std::max(std::round(frame.width), resizingSmallestSide),
            std::max(std::round(frame.height), resizingSmallestSide)};
}

} // namespace

void EditorSession::resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, Point from, Point to) {
    // Covers a pointer that is not finite, and far-apart ones whose difference overflows.
    if (!Point{to.x - from.x, to.y - from.y}.isFinite()) {
        return;
    }
    const ResizeController resizes{};
    const ResizeSession session =
        resizes.update(resizes.beginResize(id, handle, from, state_.view.document, state_.view.resolvedLayout,
                                           resizingMinimumSize),
                       to);
    const Rect frame = snappedResizeFrame(id, resizes.preview(session).frame, handle);
    // A finite travel can still overflow a frame far out on the canvas.
    if (!frame.isFinite()) {
        return;
    }
    dispatch(resizes.resizeCommand(session, frame, state_.view.document).get());
}

void EditorSession::resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, const Rect& frame) {
    if (!frame.isFinite()) {
        return;
    }
    const ResizeController resizes{};
    const ResizeSession session = resizes.beginResize(id, handle, frame.origin(), state_.view.document,
                                                      state_.view.resolvedLayout, resizingMinimumSize);
    dispatch(resizes.resizeCommand(session, resizingRoundedFrame(frame), state_.view.document).get());
}

Rect EditorSession::snappedResizeFrame(const NodeID& id, const Rect& frame, ResizeHandle handle) const {
    Rect snapped = frame;
    try {
        snapped = SnapEngine(canvasSnapTolerance)
                      .snapResize(frame, handle, {id}, state_.view.document, state_.view.resolvedLayout,
                                  resizingMinimumSize)
                      .frame;
    } catch (const Error&) {
        // The unsnapped frame serves.
    }
    return resizingRoundedFrame(snapped);
}

} // namespace zentik
