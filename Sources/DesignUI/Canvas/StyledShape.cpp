#include "DesignUI/Canvas/StyledShape.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Canvas/PaintBrush.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Canvas/VisibleArea.hpp"
#include "DesignUI/Controls/DevicePixelsPerPoint.hpp"
#include "DesignUI/Controls/RowBandFill.hpp"

#include <QImage>
#include <QPaintDevice>
#include <QPainterPathStroker>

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

// Draws a blend of one span a row over `rows` device rows on the calling thread: in bands of `bounds` only
// where there are more rows than the engine blends there at once.
template <typename Draw>
void blendOneSpanARow(QPainter& painter, int rows, const QRectF& bounds, Draw&& draw) {
    if (rows < mostRowsBlendedInPlace) {
        draw();
    } else {
        drawInRowBands(painter, bounds, draw);
    }
}

// Whether the brush puts anything down: neither no brush nor a wholly transparent colour.
bool shows(const QBrush& brush) {
    return brush.style() != Qt::NoBrush && !(brush.style() == Qt::SolidPattern && brush.color().alpha() == 0);
}

// What a shape's body draws: its outline filled, then stroked; a part that would not show is absent.
struct ShapeBody {
    const QPainterPath& outline;
    std::optional<QBrush> fill;
    std::optional<QPen> stroke;
};

// The body of a shape in `box`; its stroke has butt caps and miter joins and is centred on the outline.
ShapeBody shapeBody(const QPainterPath& outline, const QRectF& box, const RenderStyle& style,
                    const DrawContext& context) {
    ShapeBody body{outline, std::nullopt, std::nullopt};
    if (style.fill) {
        QBrush fill = brushForPaint(*style.fill, box, context.renderScale);
        if (shows(fill)) {
            body.fill = std::move(fill);
        }
    }
    const double strokeWidth = strokeWidthOf(style);
    if (strokeWidth > 0) {
        QBrush stroke = brushForPaint(*style.stroke, box, context.renderScale);
        if (shows(stroke)) {
            body.stroke = QPen(std::move(stroke), strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            body.stroke->setMiterLimit(10);
        }
    }
    return body;
}

// Fills a fresh, transparent scratch layer with the brush where the outline covers it, on the calling
// thread: Qt blends a solid colour put down in Source mode inline, each pixel the colour times the outline's
// coverage. Any other brush is kept by an opaque coverage of the outline, which Qt also draws inline; the
// brush then fills the whole layer in SourceIn mode, one span a row, so that no pixel of it is partly covered
// and no black of the coverage is left at the edges.
void fillLayer(QPainter& layerPainter, const QPainterPath& outline, const QBrush& brush) {
    layerPainter.save();
    if (brush.style() == Qt::SolidPattern) {
        layerPainter.setCompositionMode(QPainter::CompositionMode_Source);
        layerPainter.fillPath(outline, brush);
        layerPainter.restore();
        return;
    }
    layerPainter.fillPath(outline, Qt::black);
    layerPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // A device pixel beyond the layer on every side, so that each of its pixels is wholly inside.
    const QPaintDevice& layer = *layerPainter.device();
    const QRectF layerArea(-1, -1, layer.width() + 2, layer.height() + 2);
    const QRectF bounds = layerPainter.deviceTransform().inverted().mapRect(layerArea);
    blendOneSpanARow(layerPainter, layer.height(), bounds, [&] { layerPainter.fillRect(bounds, brush); });
    layerPainter.restore();
}

// The stroke's own outline filled. Qt strokes a pen up to a pixel wide along the clip's edge with pixels
// that depend on where that edge lies, so a tile would differ from a paint of the whole view; a fill does
// not. Curves are flattened as finely as Qt's own stroke flattens them for the painter's scale.
void strokeOutline(QPainter& painter, const QPainterPath& outline, const QPen& pen) {
    QPainterPathStroker stroker(pen);
    const double pixelsPerPoint = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    if (pixelsPerPoint > 0 && std::isfinite(pixelsPerPoint)) {
        stroker.setCurveThreshold(0.25 / pixelsPerPoint);
    }
    fillPathInRowBands(painter, stroker.createStroke(outline), pen.brush());
}

// The fill and then the stroke; into a scratch layer `inLayer`, else straight onto the painter.
void paintBody(QPainter& painter, const ShapeBody& body, bool inLayer) {
    if (body.fill) {
        if (inLayer) {
            fillLayer(painter, body.outline, *body.fill);
        } else {
            fillPathInRowBands(painter, body.outline, *body.fill);
        }
    }
    if (body.stroke) {
        strokeOutline(painter, body.outline, *body.stroke);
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

// The body drawn at full opacity into a transparent scratch image of `size` device pixels, through
// `toLayer` from the painter's points; null when no such image could be made.
QImage bodyLayer(QSize size, const QTransform& toLayer, const ShapeBody& body) {
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        return layer;
    }
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        layerPainter.setTransform(toLayer);
        paintBody(layerPainter, body, true);
    }
    return layer;
}

// The body and its shadows drawn at full opacity into a scratch image of the device pixels `pixels`; null
// when no such image could be made.
QImage renderedLayer(const ShapeBody& body, const RenderStyle& style, const DrawContext& context,
                     const QRect& pixels) {
    const double deviceScale = context.deviceScale;
    QTransform toPixels;
    toPixels.translate(-pixels.x(), -pixels.y());
    toPixels.scale(deviceScale, deviceScale);
    QImage layer = bodyLayer(pixels.size(), toPixels, body);
    if (layer.isNull()) {
        return layer;
    }
    layer = applyStyleEffects(std::move(layer), style.effects, deviceScale);
    layer.setDevicePixelRatio(deviceScale);
    return layer;
}

ShapeLayerKey layerKey(const ShapeBody& body, const QRectF& box, const RenderStyle& style,
                       const DrawContext& context, const QRect& pixels, double deviceScale,
                       const QTransform& toDevice) {
    return {body.outline,
            {box.x(), box.y(), box.width(), box.height()},
            style,
            deviceScale,
            context.renderScale,
            pixels,
            toDevice};
}

// The layer, kept between frames when it holds shadows: their blur is what costs.
QImage shapeLayer(const ShapeBody& body, const QRectF& box, const RenderStyle& style,
                  const DrawContext& context, const QRect& pixels) {
    if (style.effects.empty()) {
        return renderedLayer(body, style, context, pixels);
    }
    const ShapeLayerKey key = layerKey(body, box, style, context, pixels, context.deviceScale, {});
    ShadowImageCache& kept = context.caches.shadowImages();
    if (const QImage* layer = kept.find(key)) {
        return *layer;
    }
    QImage layer = renderedLayer(body, style, context, pixels);
    if (!layer.isNull()) {
        kept.insert(key, layer, shapeLayerBytes(layer));
    }
    return layer;
}

// The body and its shadows put on the painter at `opacity` as one layer. False when no layer could be made.
bool drawLayer(QPainter& painter, const ShapeBody& body, const QRectF& box, const RenderStyle& style,
               const DrawContext& context, double opacity) {
    const double deviceScale = context.deviceScale;
    const QRectF covered = styledShapeBounds(body.outline.boundingRect(), style);
    if (!covered.intersects(visibleArea(painter))) {
        return true;
    }
    const QRect pixels = layerPixels(painter, covered, deviceScale);
    const QImage layer = pixels.isEmpty() ? QImage() : shapeLayer(body, box, style, context, pixels);
    if (layer.isNull()) {
        return false;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(QPointF(pixels.x() / deviceScale, pixels.y() / deviceScale), layer);
    painter.restore();
    return true;
}

// The body drawn into a scratch image of the device `pixels` through `device`, the painter's mapping to the
// device; kept between frames, as drawing a tile again at the same scale draws the same layer.
QImage deviceLayer(const ShapeBody& body, const QRectF& box, const RenderStyle& style,
                   const DrawContext& context, const QTransform& device, const QRect& pixels,
                   double pixelsPerPoint) {
    const ShapeLayerKey key = layerKey(body, box, style, context, pixels, pixelsPerPoint, device);
    BlendedLayerCache& kept = context.caches.blendedLayers();
    if (const QImage* layer = kept.find(key)) {
        return *layer;
    }
    QImage layer =
        bodyLayer(pixels.size(), device * QTransform::fromTranslate(-pixels.x(), -pixels.y()), body);
    if (!layer.isNull()) {
        layer.setDevicePixelRatio(pixelsPerPoint);
        kept.insert(key, layer, shapeLayerBytes(layer));
    }
    return layer;
}

// A body without shadows drawn into a scratch image of the device pixels it covers, through the painter's
// own mapping to the device, so that each pixel is the one drawing it straight would make; then put on the
// device unscaled at `opacity`. False when no such image could be made.
bool drawDeviceLayer(QPainter& painter, const ShapeBody& body, const QRectF& box, const RenderStyle& style,
                     const DrawContext& context, double opacity) {
    // The painter's points mapped to the device's pixels without the world transform: an unscaled blit.
    const std::optional<double> pixelsPerPoint = devicePixelsPerPoint(painter);
    if (!pixelsPerPoint) {
        return false;
    }
    const QTransform device = painter.deviceTransform();
    const QRectF covered = device.mapRect(styledShapeBounds(body.outline.boundingRect(), style))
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
    const QImage layer = deviceLayer(body, box, style, context, device, pixels, *pixelsPerPoint);
    if (layer.isNull()) {
        return false;
    }
    const QPointF topLeft = pointsToDevicePixels(painter).inverted().map(QPointF(pixels.topLeft()));
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * opacity);
    // Put down like a fill, so that a tall layer does not wait for Qt's thread pool either.
    blendOneSpanARow(painter, layer.height(), QRectF(topLeft, layer.deviceIndependentSize()),
                     [&] { painter.drawImage(topLeft, layer); });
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
    const double opacity = unitInterval(style.opacity);
    if (box.width() < 0 || box.height() < 0 || opacity == 0 || painter.opacity() == 0) {
        return;
    }
    const ShapeBody body = shapeBody(outline, box, style, context);
    if (!body.fill && !body.stroke) {
        return; // nothing shows, so nothing casts a shadow either
    }
    const bool groupDiffers = !style.effects.empty() || (strokeWidthOf(style) > 0 && opacity < 1);
    const bool layered = groupDiffers && context.deviceScale > 0 && std::isfinite(context.deviceScale) &&
                         drawLayer(painter, body, box, style, context, opacity);
    // A blended fill is drawn as a layer too: its outline is rasterised once, and nothing waits for Qt's
    // thread pool.
    const bool fillLayered = !groupDiffers && body.fill &&
                             fillBlends(*body.fill, painter.opacity() * opacity) &&
                             drawDeviceLayer(painter, body, box, style, context, opacity);
    if (layered || fillLayered) {
        return;
    }
    if (opacity == 1) {
        paintBody(painter, body, false);
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    paintBody(painter, body, false);
    painter.restore();
}

} // namespace zentik
