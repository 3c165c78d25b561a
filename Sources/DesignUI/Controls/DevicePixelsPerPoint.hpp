#pragma once

#include <QPainter>
#include <QTransform>

#include <optional>

namespace zentik {

// The painter's points without its world transform, mapped to device pixels: the device's pixel ratio, or
// the scale of a widget rendered into an image of another ratio, which the device does not report (the
// painting is redirected).
QTransform pointsToDevicePixels(const QPainter& painter);

// Device pixels per point of that mapping, for the tiles and the row bands alike; none where it is not one
// uniform, finite, positive scale.
std::optional<double> devicePixelsPerPoint(const QPainter& painter);

} // namespace zentik
