#pragma once

#include <QBrush>
#include <QColor>
#include <QRectF>

class QPainter;

namespace zentik {

// The corner radius of the colour swatches and the paint swatch.
inline constexpr qreal swatchCornerRadius = 5;

// Fills a rounded box and outlines it with a line drawn wholly inside the box, so no part of the outline is
// cut off at the edge of the widget that paints it. The colour swatches, the paint swatch and the stop
// handles share this look.
void paintRoundedSwatch(QPainter& painter, const QRectF& box, qreal radius, const QBrush& fill,
                        const QColor& outline, qreal outlineWidth);

} // namespace zentik
