/*
 * Finds the painter's base scale by cancelling its world transform out of the full device
 * transform.
 */
#include "DesignUI/Controls/DevicePixelsPerPoint.hpp"

#include <cmath>

namespace zentik {

QTransform pointsToDevicePixels(const QPainter& painter) {
    return painter.worldTransform().inverted() * painter.deviceTransform();
}

std::optional<double> devicePixelsPerPoint(const QPainter& painter) {
    const QTransform base = pointsToDevicePixels(painter);
    // Translation is allowed, rotation and shear are not; scales of 1.5 and 1.5 give 1.5, while
    // 1.5 and 2 give none.
    if (base.type() > QTransform::TxScale || base.m11() != base.m22() || !std::isfinite(base.m11()) ||
        !(base.m11() > 0)) {
        return std::nullopt;
    }
    return base.m11();
}

} // namespace zentik
