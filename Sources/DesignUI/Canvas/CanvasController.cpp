#include "DesignUI/Canvas/CanvasController.hpp"

#include "DesignUI/Canvas/CanvasScale.hpp"

#include <algorithm>

namespace zentik {

CanvasController::CanvasController(UUIDTextSource newSessionId) : newSessionId_(std::move(newSessionId)) {}

CanvasInputChanges CanvasController::setInputs(CanvasInputs inputs) {
    CanvasInputChanges changes;
    changes.toolChanged = hasInputs_ && inputs.activeTool != inputs_.activeTool;
    changes.commentOverlaysTurnedOff =
        hasInputs_ && inputs_.showsCommentOverlays && !inputs.showsCommentOverlays;
    changes.documentSwitched = hasInputs_ && inputs.documentURL != inputs_.documentURL;
    inputs_ = std::move(inputs);
    hasInputs_ = true;
    ++inputsVersion_;
    return changes;
}

double CanvasController::scale() const noexcept {
    return canvasScale(state_.viewportScale);
}

std::vector<Rect> CanvasController::commandFrames() const {
    std::vector<Rect> frames;
    frames.reserve(inputs_.commands.size());
    for (const RenderCommand& command : inputs_.commands) {
        frames.push_back(commandFrame(command));
    }
    return frames;
}

Rect CanvasController::pageBounds() const noexcept {
    // std::max(1.0, NaN) is 1: a page size that is not a number falls back like an empty one.
    return {0, 0, std::max(1.0, inputs_.pageSize.width), std::max(1.0, inputs_.pageSize.height)};
}

CanvasViewportPlan CanvasController::viewportPlan(Size containerSize) const {
    return CanvasViewportPlanner::plan(commandFrames(), pageBounds(), containerSize, selectionBoundingFrame(),
                                       minimumCanvasScale, maximumCanvasScale,
                                       CanvasViewportPlanner::maximumInitialScale,
                                       CanvasViewportPlanner::defaultPadding);
}

CanvasDocumentGeometry CanvasController::documentGeometry() const {
    const std::vector<Rect> frames = commandFrames();
    return canvasDocumentGeometry(CanvasViewportPlanner::contentSize(frames, pageBounds()), frames, scale());
}

Point CanvasController::initialCenter() const {
    const Rect focus =
        CanvasViewportPlanner::focusBounds(commandFrames(), pageBounds(), selectionBoundingFrame());
    const Point margin = documentGeometry().leadingMargin;
    return {focus.x + focus.width * 0.5 + margin.x, focus.y + focus.height * 0.5 + margin.y};
}

} // namespace zentik
