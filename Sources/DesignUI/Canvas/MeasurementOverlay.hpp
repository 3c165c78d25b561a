#pragma once

#include "DesignInteraction/MeasurementEngine.hpp"
#include "DesignUI/Canvas/LabelBadge.hpp"

#include <QColor>

#include <vector>

class QPainter;

namespace zentik {

// The badge of each label, in view pixels.
inline constexpr LabelBadgeLook measurementBadgeLook{10, 4, 2, 4, 0.9, std::nullopt, 0};

// The measured distances of the primary selected node: for each label, in list order, a dashed accent line
// from its start to its end, then a badge with its rounded distance at the line's middle. Labels are in view
// points; lines, dashes and badges keep one size on screen at every zoom. Takes no pointer input.
struct MeasurementOverlay {
    std::vector<MeasurementLabel> labels;
    QColor accent;

    void paint(QPainter& painter) const;
};

} // namespace zentik
