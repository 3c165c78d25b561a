/*
 * Turns each label into a temporary LabelBadge that paints itself, so the badge's own check drops
 * non-finite positions.
 */
#include "DesignUI/Canvas/InteractionFeedbackOverlay.hpp"

namespace zentik {

void InteractionFeedbackOverlay::paint(QPainter& painter) const {
    for (const InteractionFeedbackLabel& label : labels) {
        LabelBadge{
            QString::fromStdString(label.text), {label.position.x, label.position.y}, feedbackBadgeLook}
            .paint(painter, accent);
    }
}

} // namespace zentik
