#include "DesignUI/Canvas/CanvasInteractionStep.hpp"

#include "DesignUI/Canvas/DragPreviewFrames.hpp"
#include "Platform/Error.hpp"

namespace zentik {

bool feedsInteractionReducer(EditorTool tool) noexcept {
    return tool == EditorTool::select || tool == EditorTool::move;
}

void restGesture(CanvasViewState& state) {
    state.interactionState = CanvasInteractionState::idle();
    state.dragPreview.reset();
    state.resizePreview.reset();
    state.marqueePreview.reset();
    state.creationPreview.reset();
    state.dropProposal.reset();
    state.snapGuides.clear();
}

std::optional<CanvasInteractionAction>
CanvasInteractionStepper::step(CanvasViewState& state, const CanvasInputs& inputs,
                               const CanvasInteractionEvent& event) const {
    CanvasInteractionTransition transition;
    try {
        transition =
            reducer_.reduce(state.interactionState, event, inputs.document, inputs.layout, inputs.selection);
    } catch (const Error&) {
        // A broken tree or a drag that cannot start: the gesture is dropped and the next press starts afresh.
        const std::optional<CreationPreview> creation = state.creationPreview;
        restGesture(state);
        state.creationPreview = creation;
        return std::nullopt;
    }
    state.interactionState = transition.state;
    state.dragPreview = transition.dragPreview;
    state.marqueePreview = transition.selectionPreview;
    state.dropProposal = transition.dropProposal;
    const bool resizing =
        std::holds_alternative<CanvasInteractionState::Resizing>(state.interactionState.value);
    if (!resizing) {
        state.resizePreview.reset();
    }
    auto [preview, guides] =
        snappedDragPreview(state.interactionState, state.dragPreview, inputs.document, inputs.layout);
    state.dragPreview = std::move(preview);
    // A resize keeps the guides of its own snapping.
    if (!resizing) {
        state.snapGuides = std::move(guides);
    }
    if (!resizing &&
        !std::holds_alternative<CanvasInteractionState::Dragging>(state.interactionState.value)) {
        state.snapGuides.clear();
        state.dropProposal.reset();
    }
    return std::move(transition.action);
}

} // namespace zentik
