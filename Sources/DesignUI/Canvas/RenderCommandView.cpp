/*
 * Paints a render command with a QPainter in two stages: `draw` applies the animation state to the
 * painter, then `drawRecord` picks the routine for the record's type. Shapes become paths, texts
 * go through the sprite cache, and images come from the image caches or give way to a placeholder.
 * The caches in the context are shared between calls and change as commands are drawn, so drawing
 * an image can also start a download.
 */
#include "DesignUI/Canvas/RenderCommandView.hpp"

#include "DesignExporting/PNGShapeDrawing.hpp"
#include "DesignExporting/PNGTextDrawing.hpp"
#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Canvas/DesignColor.hpp"
#include "DesignUI/Canvas/DesignFontWeight.hpp"
#include "DesignUI/Canvas/ImagePlaceholderLook.hpp"
#include "DesignUI/Canvas/PaintBrush.hpp"
#include "DesignUI/Canvas/RenderCaches.hpp"
#include "DesignUI/Canvas/RenderGeometry.hpp"
#include "DesignUI/Canvas/RoundedRectanglePath.hpp"
#include "DesignUI/Canvas/StyledShape.hpp"
#include "DesignUI/Canvas/TextSprite.hpp"
#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

QTransform toQTransform(const Transform2D& transform) {
    return {transform.a, transform.b, transform.c, transform.d, transform.tx, transform.ty};
}

// A preview or crop with numbers that are not finite places the drawing nowhere.
bool isFinite(const Transform2D& transform) {
    return std::isfinite(transform.a) && std::isfinite(transform.b) && std::isfinite(transform.c) &&
           std::isfinite(transform.d) && std::isfinite(transform.tx) && std::isfinite(transform.ty);
}

QRectF toQRectF(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Circular corners, clamped as the export clamps them.
QPainterPath roundedRectangle(const Rect& frame, double cornerRadius) {
    return roundedRectanglePath(toQRectF(frame), drawnCornerRadius(cornerRadius, frame));
}

ParsedColor parsedColor(const QColor& color, double opacity) {
    // The opacity is folded into the colour's alpha, so half-transparent ink at opacity 0.5 ends
    // with an alpha of 0.25 and the text needs no separate painter opacity.
    return {color.redF(), color.greenF(), color.blueF(), color.alphaF() * unitInterval(opacity)};
}

// The remote, embedded or local image the asset shows; null when there is none to show (yet).
QImage shownImage(const RenderImage& image, const DrawContext& context) {
    const ImageAsset* asset = context.document.assets.find(image.assetId);
    if (asset == nullptr) {
        return {};
    }
    // Each kind of source has its own cache lookup. A null image from a remote address can be
    // temporary, so callers must not keep that answer across frames.
    if (const auto* remote = std::get_if<AssetSource::RemoteURL>(&asset->source.value())) {
        return context.caches.remoteImages().image(remote->url.raw());
    }
    if (const AssetSource::EmbeddedData* embedded = asset->source.embedded()) {
        return context.caches.images().embeddedImage(image.assetId, *embedded);
    }
    if (const auto* local = std::get_if<AssetSource::LocalPath>(&asset->source.value())) {
        return context.caches.images().localImage(image.assetId, local->path.raw(), context.workspaceRoot);
    }
    return {};
}

// The placeholder's colours and symbol at the context's device scale, made when that scale is new.
const ImagePlaceholderPaint& imagePlaceholderPaint(const DrawContext& context) {
    using Look = ImagePlaceholderLook;
    std::optional<ImagePlaceholderPaint>& paint = context.caches.imagePlaceholderPaint();
    // Only one scale's paint is held: going from a scale of 1 to 2 replaces it, and going back
    // makes it again. The returned reference points into the cache and shows the new values after
    // such a change.
    if (!paint || paint->deviceScale != context.deviceScale) {
        paint = ImagePlaceholderPaint{
            context.deviceScale, drawnColor(ColorValue(Look::fill)), drawnColor(ColorValue(Look::outline)),
            SymbolIcons::pixmap(Look::symbolName, Look::symbolSize, drawnColor(ColorValue(Look::symbolTint)),
                                SymbolVariant::plain, context.deviceScale)};
    }
    return *paint;
}

} // namespace

void RenderCommandView::draw(QPainter& painter, const RenderCommand& command, const DrawContext& context) {
    const Transform2D preview =
        animationPreviewTransform(context.animationPreview, commandFrame(command), context.renderScale);
    // Both tests come before the painter is touched, so this return has no state to restore. The
    // preview is tested apart from the frame because its own shift, zoom or turn can be the number
    // that is not finite.
    if (!commandFrame(command).isFinite() || !isFinite(preview)) {
        return;
    }
    const double previewOpacity = unitInterval(animationPreviewOpacity(context.animationPreview));
    // Saving the painter's state costs more than many a shape: a command without animation state, drawn by a
    // painter that already antialiases, needs none of it.
    if (preview == Transform2D::identity && previewOpacity == 1 &&
        painter.testRenderHint(QPainter::Antialiasing)) {
        drawRecord(painter, command, context);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied into the opacity already set, so a caller's fade is kept: 0.5 under a preview of
    // 0.5 draws at 0.25.
    painter.setOpacity(painter.opacity() * previewOpacity);
    // `true` combines the preview with the painter's present transform instead of replacing it, so
    // the preview acts in the command's own points and the caller's scroll or zoom still applies.
    painter.setWorldTransform(toQTransform(preview), true);
    drawRecord(painter, command, context);
    painter.restore();
}

void RenderCommandView::drawRecord(QPainter& painter, const RenderCommand& command,
                                   const DrawContext& context) {
    std::visit(
        [&](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (std::is_same_v<Record, RenderRect>) {
                drawStyledRectangle(painter, record, context);
            } else if constexpr (std::is_same_v<Record, RenderEllipse>) {
                drawStyledEllipse(painter, record, context);
            } else if constexpr (std::is_same_v<Record, RenderText>) {
                drawRenderText(painter, record, context);
            } else {
                // This branch takes whatever the three above leave, which is RenderImage; another
                // record type needs a branch of its own before it.
                drawRenderImage(painter, record, context);
            }
        },
        command);
}

bool RenderCommandView::drawsImagePlaceholder(const RenderImage& image, const DrawContext& context) {
    // This takes the same lookup as the drawing, so the two agree, but asking can itself start the
    // fetch of a remote image.
    return shownImage(image, context).isNull();
}

void RenderCommandView::drawStyledRectangle(QPainter& painter, const RenderRect& rect,
                                            const DrawContext& context) {
    const QRectF box = toQRectF(rect.frame);
    drawStyledShape(painter, roundedRectangle(rect.frame, rect.style.cornerRadius), box, rect.style, context);
}

void RenderCommandView::drawStyledEllipse(QPainter& painter, const RenderEllipse& ellipse,
                                          const DrawContext& context) {
    const QRectF box = toQRectF(ellipse.frame);
    QPainterPath path;
    path.addEllipse(box);
    drawStyledShape(painter, path, box, ellipse.style, context);
}

TextRun RenderCommandView::textRun(const RenderText& text, const DrawContext& context) {
    const Rect box = textBox(text.frame);
    const TextForm form = textFormOf(context.document, text.nodeId);
    // Position and height come from the rounded box, the width from the frame itself. A frame at x
    // 10.4 with width 100.6 starts at 10 and wraps at 100.6, not at the box's 101.
    return TextRun{{box.x, box.y, textWrapWidth(text.frame), box.height},
                   text.text,
                   text.fontSize,
                   designWeight(text.fontWeight),
                   parsedColor(drawnColor(text.color), text.opacity),
                   form.lines,
                   form.clipsToFrame};
}

TextSpriteImage RenderCommandView::textSprite(const RenderText& text, const DrawContext& context,
                                              const QRectF& visibleInPoints) {
    if (!text.frame.isFinite()) {
        return {};
    }
    // The run, caches and scales are the same as in `drawRenderText`; the two calls must stay
    // alike for these pixels to match what is drawn. The frame is tested above because this path
    // does not go through `draw`.
    return textSpriteOf(context.caches.textPainter(), context.caches.textSprites(),
                        &context.caches.textSpriteHelpers(), textRun(text, context), visibleInPoints,
                        context.deviceScale, context.renderScale);
}

void RenderCommandView::drawRenderText(QPainter& painter, const RenderText& text,
                                       const DrawContext& context) {
    drawTextSprite(painter, context.caches.textPainter(), context.caches.textSprites(),
                   &context.caches.textSpriteHelpers(), textRun(text, context), context.deviceScale,
                   context.renderScale);
}

void RenderCommandView::drawRenderImage(QPainter& painter, const RenderImage& image,
                                        const DrawContext& context) {
    const Transform2D crop = imageCropTransform(image.frame, image.transform);
    // Tested before `save`, so returning here leaves the save and restore calls balanced.
    if (!isFinite(crop)) {
        return;
    }
    const QRectF box = toQRectF(image.frame);
    painter.save();
    // The clip is set before the crop transform, while the painter still works in the box's
    // points; set after it, the clip would be zoomed and shifted along with the picture.
    // Intersecting keeps any narrower clip the caller has set.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setOpacity(painter.opacity() * unitInterval(image.opacity));
    const QImage shown = shownImage(image, context);
    if (shown.isNull()) {
        // The placeholder is cropped like the image it stands for: at a zoom of 2 its symbol is
        // drawn twice as large, and its outline falls outside the clip.
        painter.setWorldTransform(toQTransform(crop), true);
        drawImagePlaceholder(painter, box, context);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fitted by the decoded image's pixel size, before the crop, which then zooms and shifts
        // the fitted rectangle about the box's centre.
        const Rect fitted =
            fittedImageRect({double(shown.width()), double(shown.height())}, image.frame, image.contentMode);
        // A scaled image is blended span by span, as a translucent fill is.
        drawImageInRowBands(painter, box, [&] {
            // Set inside the callback because the band helper is given the box in the points that
            // hold before the crop.
            painter.setWorldTransform(toQTransform(crop), true);
            painter.drawImage(toQRectF(fitted), shown);
        });
    }
    painter.restore();
}

void RenderCommandView::drawImagePlaceholder(QPainter& painter, const QRectF& box,
                                             const DrawContext& context) {
    using Look = ImagePlaceholderLook;
    const ImagePlaceholderPaint& paint = imagePlaceholderPaint(context);
    painter.fillRect(box, paint.fill);
    // Subtracting half the symbol's size from the centre gives the top-left corner. That size is
    // in points, as the pixmap was made for the context's device scale.
    painter.drawPixmap(box.center() - QPointF(Look::symbolSize, Look::symbolSize) / 2, paint.symbol);
    // The outline comes last, so it lies over the fill and the symbol. The pen is centred on the
    // box's edge, so without a zoom the caller's clip cuts off its outer half. The caller's
    // `restore` puts the pen and brush back.
    painter.setPen(QPen(paint.outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

} // namespace zentik
