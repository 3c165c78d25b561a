/*
 * Works out which logical coordinates are worth painting, from the painter's device, transform and
 * clip.
 */
#include "DesignUI/Canvas/VisibleArea.hpp"

#include <QPaintDevice>

namespace zentik {

QRectF visibleArea(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr) {
        return {};
    }
    // A widget states its size in points, images and pixmaps in pixels.
    const qreal pixelsPerPoint = device->devType() == QInternal::Widget ? 1 : device->devicePixelRatioF();
    // In points: an image 800 pixels wide at ratio 2 gives 400.
    const QRectF deviceArea(0, 0, device->width() / pixelsPerPoint, device->height() / pixelsPerPoint);
    bool invertible = false;
    const QTransform inverse = painter.worldTransform().inverted(&invertible);
    // A transform that flattens everything, such as zero scale, has no inverse, so nothing counts
    // as visible.
    if (!invertible) {
        return {};
    }
    const QRectF area = inverse.mapRect(deviceArea);
    return painter.hasClipping() ? area.intersected(painter.clipBoundingRect()) : area;
}

} // namespace zentik
