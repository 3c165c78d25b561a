#include "DesignUI/Canvas/CanvasInteractionStep.hpp"

#include "DesignUI/Canvas/DragPreviewFrames.hpp"
#include "Platform/Error.hpp"

namespace zentik {

namespace {

using State = CanvasInteractionState;

// The creation and crop gestures run beside the reducer: its rest does not end them.
bool runsOutsideReducer(const TransientGesture& gesture) noexcept {
    return std::holds_alternative<TransientGesture::Creation>(gesture.value) ||
           std::holds_alternative<TransientGesture::ImageCrop>(gesture.value);
}

TransientGesture steppedGesture(TransientGesture previous, const CanvasInteractionTransition& transition,
                                const CanvasInputs& inputs,
                                const std::function<const LayoutLineIndex*()>& lines) {
    const State& next = transition.state;
    if (const auto* selecting = std::get_if<State::Selecting>(&next.value)) {
        return {TransientGesture::Press{selecting->session, transition.selectionPreview}};
    }
    if (const auto* dragging = std::get_if<State::Dragging>(&next.value)) {
        auto [preview, guides] = snappedDragPreview(next, transition.dragPreview, inputs.document,
                                                    inputs.layout, lines ? lines() : nullptr);
        return {TransientGesture::Drag{dragging->session, std::move(preview), transition.dropProposal,
                                       std::move(guides)}};
    }
    if (const auto* resizing = std::get_if<State::Resizing>(&next.value)) {
        // The reducer only keeps a resize running, which keeps the preview and guides of its own snapping.
        if (auto* running = std::get_if<TransientGesture::Resize>(&previous.value)) {
            running->session = resizing->session;
            return previous;
        }
        return {};
    }
    if (const auto* hovering = std::get_if<State::Hovering>(&next.value)) {
        return {TransientGesture::Hover{hovering->nodeId}};
    }
    // At rest. The reducer never makes panning or text editing from the states a gesture gives it.
    return runsOutsideReducer(previous) ? previous : TransientGesture{};
}

} // namespace

bool feedsInteractionReducer(EditorTool tool) noexcept {
    return tool == EditorTool::select || tool == EditorTool::move;
}

std::optional<CanvasInteractionAction>
CanvasInteractionStepper::step(TransientGesture& gesture, const CanvasInputs& inputs,
                               const CanvasInteractionEvent& event,
                               const std::function<const LayoutLineIndex*()>& lines) const {
    CanvasInteractionTransition transition;
    try {
        transition = reducer_.reduce(gesture.interactionState(), event, inputs.document, inputs.layout,
                                     inputs.selection);
    } catch (const Error&) {
        // A broken tree or a drag that cannot start: the gesture is dropped and the next press starts afresh.
        if (!runsOutsideReducer(gesture)) {
            gesture = TransientGesture{};
        }
        return std::nullopt;
    }
    gesture = steppedGesture(std::move(gesture), transition, inputs, lines);
    return std::move(transition.action);
}

} // namespace zentik
