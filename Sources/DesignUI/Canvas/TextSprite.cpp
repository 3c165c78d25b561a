#include "DesignUI/Canvas/TextSprite.hpp"

#include "DesignExporting/CairoHandles.hpp"
#include "DesignUI/Canvas/VisibleArea.hpp"

#include <QImage>

#include <cmath>
#include <optional>

namespace zentik {

namespace {

// Antialiasing and hinting may put ink a pixel beyond the measured extent.
constexpr double spritePadding = 2;

// The run in device pixels.
TextRun inPixels(TextRun run, double deviceScale) {
    run.frame = {run.frame.x * deviceScale, run.frame.y * deviceScale, run.frame.width * deviceScale,
                 run.frame.height * deviceScale};
    run.fontSize *= deviceScale;
    return run;
}

// What the text would cover, laid out against a surface that records nothing but stands for the area that
// can show.
std::optional<Rect> measuredExtent(TextLinesPainter& textPainter, const TextRun& run, const QRectF& visible) {
    const cairo_rectangle_t bounds{visible.x(), visible.y(), visible.width(), visible.height()};
    const CairoSurface surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds));
    const CairoContext context(cairo_create(surface.get()));
    return textPainter.extent(context.get(), run);
}

// The whole pixels that hold the extent and can show.
QRect spriteArea(const Rect& extent, const QRectF& visible) {
    const QRectF padded = QRectF(extent.x, extent.y, extent.width, extent.height)
                              .adjusted(-spritePadding, -spritePadding, spritePadding, spritePadding);
    const QRectF shown = padded.intersected(visible);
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

} // namespace

void drawTextSprite(QPainter& painter, TextLinesPainter& textPainter, const TextRun& run,
                    double deviceScale) {
    if (!(deviceScale > 0) || !std::isfinite(deviceScale)) {
        return;
    }
    const QRectF visibleInPoints = visibleArea(painter);
    const QRectF visible(visibleInPoints.x() * deviceScale, visibleInPoints.y() * deviceScale,
                         visibleInPoints.width() * deviceScale, visibleInPoints.height() * deviceScale);
    const TextRun pixelRun = inPixels(run, deviceScale);
    const std::optional<Rect> extent = measuredExtent(textPainter, pixelRun, visible);
    const QRect area = extent ? spriteArea(*extent, visible) : QRect();
    if (area.isEmpty()) {
        return;
    }
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return;
    }
    {
        const CairoContext context(cairo_create(surface.get()));
        cairo_translate(context.get(), -area.x(), -area.y());
        textPainter.draw(context.get(), pixelRun);
    }
    cairo_surface_flush(surface.get());
    QImage sprite = wrappedImage(std::move(surface));
    sprite.setDevicePixelRatio(deviceScale);
    painter.drawImage(QPointF(area.x() / deviceScale, area.y() / deviceScale), sprite);
}

} // namespace zentik
