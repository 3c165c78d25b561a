#include "DesignUI/Canvas/CanvasTileRenderer.hpp"

#include "DesignUI/Canvas/CanvasTileConstants.hpp"
#include "DesignUI/Canvas/CanvasTileOcclusion.hpp"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace zentik {

QRect clearedPixels(QImage& image, const QRect& pixels) {
    const QRect cleared = pixels & image.rect();
    // Transparent premultiplied pixels are all zero bits.
    for (int row = cleared.top(); row <= cleared.bottom(); ++row) {
        std::memset(image.scanLine(row) + cleared.left() * 4, 0,
                    static_cast<std::size_t>(cleared.width()) * 4);
    }
    return cleared;
}

QImage CanvasTileRenderer::render(const CanvasTileContent& content, CanvasTileIndex tile, double deviceScale,
                                  RenderCaches& caches) {
    QImage image = transparentTile(deviceScale);
    paintArea(image, image.rect(), content, tile, deviceScale, caches, true);
    return image;
}

QImage CanvasTileRenderer::transparentTile(double deviceScale) {
    QImage image = pixels_.transparentImage();
    image.setDevicePixelRatio(deviceScale);
    return image;
}

void CanvasTileRenderer::setByteBudget(std::int64_t bytes) {
    pixels_.setByteLimit(static_cast<std::size_t>(std::max<std::int64_t>(bytes, 0)));
}

void CanvasTileRenderer::renderArea(QImage& image, const QRect& pixels, const CanvasTileContent& content,
                                    CanvasTileIndex tile, double deviceScale, RenderCaches& caches,
                                    bool finishesTile) {
    const QRect cleared = clearedPixels(image, pixels);
    paintArea(image, cleared, content, tile, deviceScale, caches, finishesTile);
}

void CanvasTileRenderer::paintArea(QImage& image, const QRect& pixels, const CanvasTileContent& content,
                                   CanvasTileIndex tile, double deviceScale, RenderCaches& caches,
                                   bool finishesTile) {
    // The drawing space sits at the same fraction of a device pixel as on the surface, so the tile's pixels
    // are the direct paint's, shifted by whole pixels.
    const QRectF tileArea = canvasTileRect(tile, deviceScale);
    const QRectF surfaceArea(tileArea.topLeft() + QPointF(pixels.topLeft()) / deviceScale,
                             QSizeF(pixels.size()) / deviceScale);
    const QPointF pageOrigin = content.scene.pageOrigin;
    const QRectF exposed = surfaceArea.translated(-pageOrigin);
    {
        QPainter painter(&image);
        painter.translate(-tileArea.topLeft());
        painter.translate(pageOrigin);
        painter.setClipRect(exposed);
        // Set once here rather than by each command.
        painter.setRenderHint(QPainter::Antialiasing);
        // Commands wholly under opaque fills drawn later leave no trace on the tile; many a shape is.
        const std::vector<std::size_t> drawn = commandsNotCovered(
            content.commands, content.index.indicesMeeting(exposed, content.scene.renderScale),
            content.scene.renderScale, painter.deviceTransform(), pixels);
        drawnCommandCount_ += paintTileCommands(painter, content, drawn, exposed, deviceScale, caches);
    }
    renderedTileCount_ += finishesTile ? 1 : 0;
    renderedPixelCount_ +=
        static_cast<std::uint64_t>(pixels.width()) * static_cast<std::uint64_t>(pixels.height());
}

} // namespace zentik
