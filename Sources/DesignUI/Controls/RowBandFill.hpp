#pragma once

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <vector>

namespace zentik {

// Qt's raster engine hands a blend of more than about 96 spans (a translucent or gradient fill, a scaled
// image) to its thread pool and waits for it, which costs many times the drawing of a shape. Drawn in bands
// of a few device rows, each clipped to whole device pixels, the same drawing stays on the calling thread:
// the clip only drops whole spans, so the bands' pixels add up to those of one drawing.

// The bands, in device pixels, that cover `bounds` (in the painter's space); empty where banding is not
// needed (at most one band) or would not keep the pixels (a device scale that splits a band's rows).
std::vector<QRectF> rowBandsOf(const QPainter& painter, const QRectF& bounds);

// Calls `draw` once for each band of `bounds`, the painter clipped to the band, or once unclipped where
// there are no bands.
template <typename Draw> void drawInRowBands(QPainter& painter, const QRectF& bounds, Draw&& draw) {
    const std::vector<QRectF> bands = rowBandsOf(painter, bounds);
    if (bands.empty()) {
        draw();
        return;
    }
    const QTransform world = painter.worldTransform();
    for (const QRectF& band : bands) {
        painter.save();
        // Without the world transform the painter's points are the device's pixels over its pixel ratio.
        painter.resetTransform();
        painter.setClipRect(band, Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw();
        painter.restore();
    }
}

// Draws a scaled image (by `draw`, within `bounds`) in bands where that keeps its pixels: upright only, as Qt
// samples a turned image otherwise under a clip.
template <typename Draw> void drawImageInRowBands(QPainter& painter, const QRectF& bounds, Draw&& draw) {
    if (painter.deviceTransform().type() > QTransform::TxScale) {
        draw();
        return;
    }
    drawInRowBands(painter, bounds, draw);
}

// Fills as QPainter::fillPath does, pixel for pixel, in bands where Qt would blend it in its thread pool:
// anything but an opaque solid colour at full opacity.
void fillPathInRowBands(QPainter& painter, const QPainterPath& outline, const QBrush& brush);

} // namespace zentik
