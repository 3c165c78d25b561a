#include "DesignUI/Canvas/TextSprite.hpp"

#include "DesignExporting/CairoHandles.hpp"
#include "DesignUI/Canvas/RenderCommandScaling.hpp"
#include "DesignUI/Canvas/TextSpriteHelpers.hpp"
#include "DesignUI/Canvas/VisibleArea.hpp"

#include <QImage>

#include <cmath>
#include <optional>
#include <utility>

namespace zentik {

namespace {

// Antialiasing and hinting may put ink a pixel beyond the measured extent.
constexpr double spritePadding = 2;

// The run in page points, where its lines are formed: they break after the same words at every zoom and
// device scale, as in the export.
TextRun inPagePoints(TextRun run, double drawingScale) {
    run.frame = scaledFrame(run.frame, 1 / drawingScale);
    run.fontSize /= drawingScale;
    return run;
}

// What the text would cover in pixels, laid out against a surface that records nothing but stands for the
// pixels that can show.
std::optional<Rect> measuredExtent(TextLinesPainter& textPainter, const TextRun& pageRun,
                                   const QRectF& visible, double pixelsPerPagePoint) {
    const cairo_rectangle_t bounds{visible.x(), visible.y(), visible.width(), visible.height()};
    const CairoSurface surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds));
    const CairoContext context(cairo_create(surface.get()));
    cairo_scale(context.get(), pixelsPerPagePoint, pixelsPerPagePoint);
    const std::optional<Rect> extent = textPainter.extent(context.get(), pageRun);
    return extent ? std::optional<Rect>(scaledFrame(*extent, pixelsPerPagePoint)) : std::nullopt;
}

// The pixels the extent's ink may reach.
QRectF paddedExtent(const Rect& extent) {
    return QRectF(extent.x, extent.y, extent.width, extent.height)
        .adjusted(-spritePadding, -spritePadding, spritePadding, spritePadding);
}

// The whole pixels that hold the extent and can show.
QRect spriteArea(const Rect& extent, const QRectF& visible) {
    const QRectF shown = paddedExtent(extent).intersected(visible);
    if (shown.isEmpty()) {
        return {};
    }
    const int left = static_cast<int>(std::floor(shown.left()));
    const int top = static_cast<int>(std::floor(shown.top()));
    return {left, top, static_cast<int>(std::ceil(shown.right())) - left,
            static_cast<int>(std::ceil(shown.bottom())) - top};
}

void releaseSpriteSurface(void* surface) {
    cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
}

// The surface's pixels as an image that owns the surface; cairo's native-endian premultiplied ARGB32 is Qt's
// ARGB32_Premultiplied.
QImage wrappedImage(CairoSurface surface) {
    cairo_surface_t* raw = surface.release();
    return QImage(cairo_image_surface_get_data(raw), cairo_image_surface_get_width(raw),
                  cairo_image_surface_get_height(raw), cairo_image_surface_get_stride(raw),
                  QImage::Format_ARGB32_Premultiplied, releaseSpriteSurface, raw);
}

// The sprite of what the run shows within `visible` (device pixels).
TextSpriteImage madeSprite(TextLinesPainter& textPainter, const TextRun& pageRun, const QRectF& visible,
                           double pixelsPerPagePoint, double deviceScale) {
    const std::optional<Rect> extent = measuredExtent(textPainter, pageRun, visible, pixelsPerPagePoint);
    const QRect area = extent ? spriteArea(*extent, visible) : QRect();
    const Rect madeFor{visible.x(), visible.y(), visible.width(), visible.height()};
    if (area.isEmpty()) {
        return {QImage(), QPoint(), madeFor, false};
    }
    // Only the lines and letters that can show are laid out, and those cut off reach past the visible
    // pixels; a text whose ink lies within them was laid out whole, and its sprite is the same everywhere.
    const bool whole = visible.contains(paddedExtent(*extent));
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return {};
    }
    {
        const CairoContext context(cairo_create(surface.get()));
        cairo_translate(context.get(), -area.x(), -area.y());
        cairo_scale(context.get(), pixelsPerPagePoint, pixelsPerPagePoint);
        textPainter.draw(context.get(), pageRun);
    }
    cairo_surface_flush(surface.get());
    QImage sprite = wrappedImage(std::move(surface));
    sprite.setDevicePixelRatio(deviceScale);
    return {std::move(sprite), area.topLeft(), madeFor, whole};
}

} // namespace

std::optional<TextSpriteOrder> textSpriteOrder(const TextRun& run, const QRectF& visibleInPoints,
                                               double deviceScale, double renderScale) {
    const double drawingScale = appliedScale(renderScale);
    const double pixelsPerPagePoint = deviceScale * drawingScale;
    if (!(deviceScale > 0) || !(pixelsPerPagePoint > 0) || !std::isfinite(pixelsPerPagePoint)) {
        return std::nullopt;
    }
    const QRectF visible(visibleInPoints.x() * deviceScale, visibleInPoints.y() * deviceScale,
                         visibleInPoints.width() * deviceScale, visibleInPoints.height() * deviceScale);
    return TextSpriteOrder{inPagePoints(run, drawingScale), visible, pixelsPerPagePoint, deviceScale};
}

bool TextSpriteOrder::keeps() const {
    return Rect{visible.x(), visible.y(), visible.width(), visible.height()}.isFinite();
}

bool TextSpriteOrder::isServedBy(const TextSpriteImage& sprite) const {
    return sprite.serves(Rect{visible.x(), visible.y(), visible.width(), visible.height()});
}

TextSpriteImage madeTextSprite(TextLinesPainter& textPainter, const TextSpriteOrder& order) {
    return madeSprite(textPainter, order.pageRun, order.visible, order.pixelsPerPagePoint, order.deviceScale);
}

TextSpriteImage textSpriteOf(TextLinesPainter& textPainter, TextSpriteCache& sprites,
                             TextSpriteHelpers* helpers, const TextRun& run, const QRectF& visibleInPoints,
                             double deviceScale, double renderScale) {
    const std::optional<TextSpriteOrder> order =
        textSpriteOrder(run, visibleInPoints, deviceScale, renderScale);
    if (!order) {
        return {};
    }
    // The key once, for the lookup, the helpers and the insertion.
    const TextSpriteKey key = order->key();
    const bool keeps = order->keeps();
    if (keeps) {
        if (const TextSpriteImage* kept =
                sprites.find(key, [&](const TextSpriteImage& sprite) { return order->isServedBy(sprite); })) {
            return *kept;
        }
    }
    std::optional<TextSpriteImage> helped =
        helpers != nullptr ? helpers->takeMade(*order, key, textPainter) : std::nullopt;
    TextSpriteImage made = helped ? std::move(*helped) : madeTextSprite(textPainter, *order);
    if (keeps) {
        sprites.insert(key, made, textSpriteBytes(key, made));
    }
    return made;
}

void drawTextSprite(QPainter& painter, TextLinesPainter& textPainter, TextSpriteCache& sprites,
                    TextSpriteHelpers* helpers, const TextRun& run, double deviceScale, double renderScale) {
    const TextSpriteImage sprite =
        textSpriteOf(textPainter, sprites, helpers, run, visibleArea(painter), deviceScale, renderScale);
    if (!sprite.image.isNull()) {
        painter.drawImage(QPointF(sprite.origin.x() / deviceScale, sprite.origin.y() / deviceScale),
                          sprite.image);
    }
}

} // namespace zentik
