/*
 * Draws the measurement and gesture feedback labels, which the controller works out afresh at each
 * paint for the current scale.
 */
#include "DesignUI/Canvas/CanvasView.hpp"

#include "DesignUI/Canvas/InteractionFeedbackOverlay.hpp"
#include "DesignUI/Canvas/MeasurementOverlay.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

namespace zentik {

// The labels are measured on the display layout, the same one the selection frame is read from.
void CanvasView::paintMeasurements(QPainter& painter) const {
    MeasurementOverlay{controller_.measurementLabels(controller_.displayLayout(), controller_.scale()),
                       toQColor(theme_.accent())}
        .paint(painter);
}

void CanvasView::paintGestureFeedback(QPainter& painter) const {
    InteractionFeedbackOverlay{controller_.interactionFeedbackLabels(controller_.scale()),
                               toQColor(theme_.accent())}
        .paint(painter);
}

} // namespace zentik
