#include "DesignUI/Canvas/StyledShape.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Canvas/DevicePixelsPerPoint.hpp"
#include "DesignUI/Canvas/PaintBrush.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RowBandFill.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Canvas/VisibleArea.hpp"

#include <QImage>
#include <QPaintDevice>

#include <cmath>
#include <optional>

namespace zentik {

namespace {

// Scratch layers larger than this many pixels are not made; the body is then drawn part by part.
constexpr double largestLayerPixels = 64'000'000;
// Qt's raster engine blends up to 95 spans at once on the calling thread, more in its thread pool.
constexpr int mostRowsBlendedInPlace = 96;

double strokeWidthOf(const RenderStyle& style) {
    return style.stroke && style.strokeWidth > 0 && std::isfinite(style.strokeWidth) ? style.strokeWidth : 0;
}

// Whether the fill blends into what lies below it; Qt's raster engine blends such fills of more than a few
// rows in its thread pool.
bool fillBlends(const QBrush& brush, double opacity) {
    return opacity < 1 || brush.style() != Qt::SolidPattern || brush.color().alpha() < 255;
}

// Fills a scratch layer: the outline's coverage in an opaque colour, which Qt draws on the calling thread,
// then the brush kept where that coverage is. Banding the outline itself would rasterise it once a band; the
// brush fills a rectangle, one span a row, so only a layer of more rows than the engine blends on the
// calling thread is filled in bands.
void fillLayer(QPainter& layerPainter, const QPainterPath& outline, const QBrush& brush) {
    if (!fillBlends(brush, 1)) {
        layerPainter.fillPath(outline, brush);
        return;
    }
    layerPainter.fillPath(outline, Qt::black);
    layerPainter.save();
    layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    const QRectF bounds = outline.controlPointRect();
    if (layerPainter.device()->height() < mostRowsBlendedInPlace) {
        layerPainter.fillRect(bounds, brush);
    } else {
        drawInRowBands(layerPainter, bounds, [&] { layerPainter.fillRect(bounds, brush); });
    }
    layerPainter.restore();
}

// The fill and then the stroke; into a scratch layer `inLayer`, else straight onto the painter.
void paintBody(QPainter& painter, const QPainterPath& outline, const QBrush* fill, const QRectF& box,
               const RenderStyle& style, const DrawContext& context, bool inLayer) {
    if (fill != nullptr) {
        if (inLayer) {
            fillLayer(painter, outline, *fill);
        } else {
            fillPathInRowBands(painter, outline, *fill);
        }
    }
    const double strokeWidth = strokeWidthOf(style);
    if (strokeWidth > 0) {
        QPen pen(brushForPaint(*style.stroke, box, context.renderScale, context.labelColor), strokeWidth,
                 Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(outline, pen);
    }
}

// The whole device pixels of the layer: what the body and its shadows cover, within reach of what can show.
// Shadows of parts beyond the visible area may reach into it, so a margin of the visible area's own size is
// kept around it. Empty when nothing of it can show.
QRect layerPixels(const QPainter& painter, const QRectF& covered, double deviceScale) {
    const QRectF visible = visibleArea(painter);
    const QRectF reach =
        visible.adjusted(-visible.width(), -visible.height(), visible.width(), visible.height());
    const QRectF layer = covered.intersected(reach);
    const double pixels = layer.width() * layer.height() * deviceScale * deviceScale;
    // Not-a-number edges make an area that is neither empty nor small.
    if (layer.isEmpty() || !(pixels <= largestLayerPixels)) {
        return {};
    }
    const int left = static_cast<int>(std::floor(layer.left() * deviceScale));
    const int top = static_cast<int>(std::floor(layer.top() * deviceScale));
    return {left, top, static_cast<int>(std::ceil(layer.right() * deviceScale)) - left,
            static_cast<int>(std::ceil(layer.bottom() * deviceScale)) - top};
}

// The body and its shadows drawn at full opacity into a scratch image of the device pixels `pixels`; null
// when no such image could be made.
QImage renderedLayer(const QPainterPath& outline, const QBrush* fill, const QRectF& box,
                     const RenderStyle& style, const DrawContext& context, const QRect& pixels) {
    const double deviceScale = context.deviceScale;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        return layer;
    }
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        QTransform toPixels;
        toPixels.translate(-pixels.x(), -pixels.y());
        toPixels.scale(deviceScale, deviceScale);
        layerPainter.setTransform(toPixels);
        paintBody(layerPainter, outline, fill, box, style, context, true);
    }
    layer = applyStyleEffects(std::move(layer), style.effects, deviceScale, context.labelColor);
    layer.setDevicePixelRatio(deviceScale);
    return layer;
}

// The layer, kept between frames when it holds shadows: their blur is what costs.
QImage shapeLayer(const QPainterPath& outline, const QBrush* fill, const QRectF& box,
                  const RenderStyle& style, const DrawContext& context, const QRect& pixels) {
    if (style.effects.empty()) {
        return renderedLayer(outline, fill, box, style, context, pixels);
    }
    const ShadowImageKey key{outline,
                             {box.x(), box.y(), box.width(), box.height()},
                             style,
                             context.deviceScale,
                             context.renderScale,
                             static_cast<quint64>(context.labelColor.rgba64()),
                             pixels};
    ShadowImageCache& kept = context.caches.shadowImages();
    if (const QImage* layer = kept.find(key)) {
        return *layer;
    }
    QImage layer = renderedLayer(outline, fill, box, style, context, pixels);
    if (!layer.isNull()) {
        kept.insert(key, layer, shadowImageBytes(layer));
    }
    return layer;
}

// The body and its shadows put on the painter at `opacity` as one layer. False when no layer could be made.
bool drawLayer(QPainter& painter, const QPainterPath& outline, const QBrush* fill, const QRectF& box,
               const RenderStyle& style, const DrawContext& context, double opacity) {
    const double deviceScale = context.deviceScale;
    const QRectF covered = styledShapeBounds(outline.boundingRect(), style);
    if (!covered.intersects(visibleArea(painter))) {
        return true;
    }
    const QRect pixels = layerPixels(painter, covered, deviceScale);
    const QImage layer = pixels.isEmpty() ? QImage() : shapeLayer(outline, fill, box, style, context, pixels);
    if (layer.isNull()) {
        return false;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(QPointF(pixels.x() / deviceScale, pixels.y() / deviceScale), layer);
    painter.restore();
    return true;
}

// A body without shadows drawn into a scratch image of the device pixels it covers, through the painter's
// own mapping to the device, so that each pixel is the one drawing it straight would make; then put on the
// device unscaled at `opacity`. False when no such image could be made.
bool drawDeviceLayer(QPainter& painter, const QPainterPath& outline, const QBrush& fill, const QRectF& box,
                     const RenderStyle& style, const DrawContext& context, double opacity) {
    // The painter's points mapped to the device's pixels without the world transform: an unscaled blit.
    const std::optional<double> pixelsPerPoint = devicePixelsPerPoint(painter);
    if (!pixelsPerPoint) {
        return false;
    }
    const QTransform device = painter.deviceTransform();
    const QRectF covered = device.mapRect(styledShapeBounds(outline.boundingRect(), style))
                               .intersected(device.mapRect(visibleArea(painter)));
    if (covered.isEmpty()) {
        return true;
    }
    if (!(covered.width() * covered.height() <= largestLayerPixels)) {
        return false;
    }
    const QRect pixels(
        QPoint(static_cast<int>(std::floor(covered.left())), static_cast<int>(std::floor(covered.top()))),
        QPoint(static_cast<int>(std::ceil(covered.right())) - 1,
               static_cast<int>(std::ceil(covered.bottom())) - 1));
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        return false;
    }
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.setTransform(device * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        paintBody(layerPainter, outline, &fill, box, style, context, true);
    }
    layer.setDevicePixelRatio(*pixelsPerPoint);
    const QPointF topLeft = pointsToDevicePixels(painter).inverted().map(QPointF(pixels.topLeft()));
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(topLeft, layer);
    painter.restore();
    return true;
}

} // namespace

QRectF styledShapeBounds(const QRectF& outlineBounds, const RenderStyle& style) {
    const double halfStroke = strokeWidthOf(style) / 2;
    const QRectF body = outlineBounds.adjusted(-halfStroke, -halfStroke, halfStroke, halfStroke);
    return styleEffectsBounds(body, style.effects);
}

void drawStyledShape(QPainter& painter, const QPainterPath& outline, const QRectF& box,
                     const RenderStyle& style, const DrawContext& context) {
    const bool stroked = strokeWidthOf(style) > 0;
    if ((!style.fill && !stroked) || box.width() < 0 || box.height() < 0) {
        return; // nothing shows, so nothing casts a shadow either
    }
    const double opacity = unitInterval(style.opacity);
    const std::optional<QBrush> fill =
        style.fill ? std::optional(brushForPaint(*style.fill, box, context.renderScale, context.labelColor))
                   : std::nullopt;
    const QBrush* fillBrush = fill ? &*fill : nullptr;
    const bool groupDiffers = !style.effects.empty() || (stroked && opacity < 1);
    const bool layered = groupDiffers && context.deviceScale > 0 && std::isfinite(context.deviceScale) &&
                         drawLayer(painter, outline, fillBrush, box, style, context, opacity);
    // A blended fill is drawn as a layer too: its outline is rasterised once, and nothing waits for Qt's
    // thread pool.
    const bool fillLayered = !groupDiffers && fill && fillBlends(*fill, painter.opacity() * opacity) &&
                             drawDeviceLayer(painter, outline, *fill, box, style, context, opacity);
    if (layered || fillLayered) {
        return;
    }
    if (opacity == 1) {
        paintBody(painter, outline, fillBrush, box, style, context, false);
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    paintBody(painter, outline, fillBrush, box, style, context, false);
    painter.restore();
}

} // namespace zentik
