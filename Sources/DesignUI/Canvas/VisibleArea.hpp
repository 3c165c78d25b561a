#pragma once

#include <QPainter>
#include <QRectF>

namespace zentik {

// The part of the painter's current coordinate space that can reach its device: the device mapped back
// through the world transform, within the clip when there is one.
QRectF visibleArea(const QPainter& painter);

} // namespace zentik
