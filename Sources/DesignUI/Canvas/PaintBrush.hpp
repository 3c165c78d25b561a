#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QBrush>
#include <QColor>
#include <QRectF>

namespace zentik {

// The colour of a colour text, or the label colour where it does not read.
QColor drawnColor(const ColorValue& color, const QColor& labelColor);

// The brush that fills or strokes a shape in `box` with the paint. Gradient points are unit points of the
// box; stops are drawn sorted by location and limited to 0...1 (Qt wants them so); a gradient without stops
// draws nothing. A radial gradient ends at radialGradientRadius of its radius at `renderScale`.
QBrush brushForPaint(const Paint& paint, const QRectF& box, double renderScale, const QColor& labelColor);

} // namespace zentik
