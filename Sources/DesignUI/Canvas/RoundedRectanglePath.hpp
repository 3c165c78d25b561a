#pragma once

#include <QPainterPath>
#include <QRectF>

namespace zentik {

// The path QPainterPath::addRoundedRect makes for circular corners of `radius` (absolute size), element for
// element and bit for bit, so that it fills the same pixels; built from the corners' known quarter-arc points
// rather than through general arcs, at well under half the cost. Qt's own rules decide the rest: a radius
// not above 0 gives the plain rectangle, and an empty rectangle no path.
QPainterPath roundedRectanglePath(const QRectF& rect, double radius);

} // namespace zentik
