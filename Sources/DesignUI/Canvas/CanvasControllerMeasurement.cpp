/*
 * Gathers the frames of the running gesture and hands them to the free functions that compute
 * measurements and feedback labels. Drag, resize and creation previews come from state_, so the
 * labels follow the gesture before anything is committed.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

namespace zentik {

bool CanvasController::showsMeasurementOverlay() const {
    return state_.dragPreview || state_.resizePreview || state_.creationPreview;
}

ResolvedLayout CanvasController::interactionMeasurementLayout(const ResolvedLayout& base) const {
    // The zentik:: prefix is needed: without it the name would find this member function instead
    // of the free one.
    return zentik::interactionMeasurementLayout(base, state_.dragPreview, resizedNodeFrame());
}

std::vector<MeasurementLabel> CanvasController::measurementLabels(const ResolvedLayout& displayLayout,
                                                                  double renderScale) const {
    return zentik::measurementLabels(inputs_.document, inputs_.selection,
                                     InteractionFrames(displayLayout, state_.dragPreview, resizedNodeFrame()),
                                     renderScale);
}

std::vector<InteractionFeedbackLabel> CanvasController::interactionFeedbackLabels(double renderScale) const {
    GesturePreviews previews;
    previews.creationFrame = creationPreviewFrame();
    previews.resize = resizedNodeFrame();
    // The drag preview and its session are passed on together, and only while a drag is running;
    // otherwise both stay empty.
    if (const auto* dragging =
            std::get_if<CanvasInteractionState::Dragging>(&state_.interactionState.value)) {
        previews.drag = state_.dragPreview;
        previews.dragSession = dragging->session;
    }
    return zentik::interactionFeedbackLabels(previews, renderScale);
}

} // namespace zentik
