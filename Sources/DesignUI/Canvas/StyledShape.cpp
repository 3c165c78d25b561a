#include "DesignUI/Canvas/StyledShape.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Canvas/PaintBrush.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RowBandFill.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Canvas/VisibleArea.hpp"

#include <QImage>

#include <cmath>

namespace zentik {

namespace {

// Scratch layers larger than this many pixels are not made; the body is then drawn part by part.
constexpr double largestLayerPixels = 64'000'000;

double strokeWidthOf(const RenderStyle& style) {
    return style.stroke && style.strokeWidth > 0 && std::isfinite(style.strokeWidth) ? style.strokeWidth : 0;
}

void paintBody(QPainter& painter, const QPainterPath& outline, const QRectF& box, const RenderStyle& style,
               const DrawContext& context) {
    if (style.fill) {
        fillPathInRowBands(painter, outline,
                           brushForPaint(*style.fill, box, context.renderScale, context.labelColor));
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
QImage renderedLayer(const QPainterPath& outline, const QRectF& box, const RenderStyle& style,
                     const DrawContext& context, const QRect& pixels) {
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
        paintBody(layerPainter, outline, box, style, context);
    }
    layer = applyStyleEffects(std::move(layer), style.effects, deviceScale, context.labelColor);
    layer.setDevicePixelRatio(deviceScale);
    return layer;
}

// The layer, kept between frames when it holds shadows: their blur is what costs.
QImage shapeLayer(const QPainterPath& outline, const QRectF& box, const RenderStyle& style,
                  const DrawContext& context, const QRect& pixels) {
    if (style.effects.empty()) {
        return renderedLayer(outline, box, style, context, pixels);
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
    QImage layer = renderedLayer(outline, box, style, context, pixels);
    if (!layer.isNull()) {
        kept.insert(key, layer, shadowImageBytes(layer));
    }
    return layer;
}

// The body and its shadows put on the painter at `opacity` as one layer. False when no layer could be made.
bool drawLayer(QPainter& painter, const QPainterPath& outline, const QRectF& box, const RenderStyle& style,
               const DrawContext& context, double opacity) {
    const double deviceScale = context.deviceScale;
    const QRectF covered = styledShapeBounds(outline.boundingRect(), style);
    if (!covered.intersects(visibleArea(painter))) {
        return true;
    }
    const QRect pixels = layerPixels(painter, covered, deviceScale);
    const QImage layer = pixels.isEmpty() ? QImage() : shapeLayer(outline, box, style, context, pixels);
    if (layer.isNull()) {
        return false;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(QPointF(pixels.x() / deviceScale, pixels.y() / deviceScale), layer);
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
    const bool groupDiffers = !style.effects.empty() || (stroked && opacity < 1);
    const bool layered = groupDiffers && context.deviceScale > 0 && std::isfinite(context.deviceScale) &&
                         drawLayer(painter, outline, box, style, context, opacity);
    if (layered) {
        return;
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    paintBody(painter, outline, box, style, context);
    painter.restore();
}

} // namespace zentik
