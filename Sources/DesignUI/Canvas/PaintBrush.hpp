#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QBrush>
#include <QColor>
#include <QRectF>

namespace zentik {

// The colour of a colour text, read as the exporters read it; transparent where it does not read, as the PNG
// and SVG leave it.
QColor drawnColor(const ColorValue& color);

// The brush that fills or strokes a shape in `box` with the paint. Gradient points are unit points of the
// box; stops are drawn sorted by location and limited to 0...1 (Qt wants them so); a gradient without stops
// draws nothing. A radial gradient ends at radialGradientRadius of its radius at `renderScale`.
QBrush brushForPaint(const Paint& paint, const QRectF& box, double renderScale);

} // namespace zentik
