#pragma once

#include "DesignUI/Canvas/LabelBadge.hpp"
#include "DesignUI/Canvas/MeasurementLabels.hpp"

#include <QColor>

#include <vector>

class QPainter;

namespace zentik {

// The badge of each label, in view pixels.
inline constexpr LabelBadgeLook feedbackBadgeLook{11, 6, 3, 5, 0.95, 0.18, 0.6};

// The gesture's size or travel: one badge per label, centred at its position (view points), ringed by a
// faint white outline; the same size on screen at every zoom. Takes no pointer input.
struct InteractionFeedbackOverlay {
    std::vector<InteractionFeedbackLabel> labels;
    QColor accent;

    void paint(QPainter& painter) const;
};

} // namespace zentik
