#include "DesignUI/Canvas/CanvasTileBlit.hpp"

#include <QPaintEngine>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

namespace zentik {

namespace {

// Rows of a tile laid down before the next tile's: a band across a row of tiles of a 4K frame covers a few
// hundred pages of it.
constexpr int blitBandRows = 128;

// Some rows of a tile's image and where their top left goes.
struct TileBand {
    QPointF topLeft;
    const QImage* image = nullptr;
    QRect rows;
};

std::vector<TileBand> bandsOf(const std::vector<PlacedTileImage>& tiles) {
    std::vector<TileBand> bands;
    for (const PlacedTileImage& tile : tiles) {
        const QImage& image = *tile.image;
        for (int top = 0; top < image.height(); top += blitBandRows) {
            bands.push_back({tile.topLeft + QPointF(0, top / image.devicePixelRatio()), &image,
                             QRect(0, top, image.width(), std::min(blitBandRows, image.height() - top))});
        }
    }
    return bands;
}

// The image a painter's raster engine writes its pixels into, with how the painter maps onto it.
struct PaintedImage {
    QImage* image = nullptr;
    QTransform deviceTransform;
    // The pixels the painter may change: the device's own clip, as the engine keeps it in its pixels.
    QRegion clip;
};

// The image the painter draws into, where a drawn image goes down as Qt's blend alone: no clip of the
// painter's own, source over at full opacity, into pixels of a format Qt blends into the same in any image.
std::optional<PaintedImage> plainlyPaintedImage(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || engine->paintDevice() == nullptr ||
        engine->paintDevice()->devType() != QInternal::Image) {
        return std::nullopt;
    }
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    // Shared pixels would be copied by writing to them, away from those the engine writes.
    if (!image->isDetached() ||
        (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32)) {
        return std::nullopt;
    }
    // Past 16-bit coordinates the engine may clip short of the image, where an image of its rows would not.
    constexpr int widestClipped = 32767;
    if (image->width() > widestClipped || image->height() > widestClipped) {
        return std::nullopt;
    }
    // A filtering painter draws a tile placed within rounding of whole pixels through its filter.
    if (painter.hasClipping() || painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || painter.testRenderHint(QPainter::SmoothPixmapTransform)) {
        return std::nullopt;
    }
    const QRegion systemClip = engine->systemClip();
    return PaintedImage{image, painter.deviceTransform(),
                        systemClip.isEmpty() ? QRegion(image->rect()) : systemClip & image->rect()};
}

// Where the image's top left falls in device pixels, if it is drawn there unscaled from a whole pixel.
std::optional<QPoint> unscaledDevicePixel(const QTransform& device, const PlacedTileImage& tile) {
    // A tile's place is a whole number of device pixels divided by the ratio, so it maps back to one within
    // rounding.
    constexpr double wholeWithin = 1e-6;
    const double ratio = tile.image->devicePixelRatio();
    const QPointF place = device.map(tile.topLeft);
    const QPoint pixel(static_cast<int>(std::lround(place.x())), static_cast<int>(std::lround(place.y())));
    if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio ||
        std::abs(place.x() - pixel.x()) > wholeWithin || std::abs(place.y() - pixel.y()) > wholeWithin ||
        tile.image->format() != QImage::Format_ARGB32_Premultiplied) {
        return std::nullopt;
    }
    return pixel;
}

// The tiles as images of ratio 1 over the same pixels, placed in the target's device pixels and listed down
// it and across: `views` holds them, and must not grow afterwards.
std::optional<std::vector<PlacedTileImage>> tilesInDevicePixels(const QTransform& device,
                                                                const std::vector<PlacedTileImage>& tiles,
                                                                std::vector<QImage>& views) {
    views.reserve(tiles.size());
    std::vector<PlacedTileImage> placed;
    placed.reserve(tiles.size());
    for (const PlacedTileImage& tile : tiles) {
        const std::optional<QPoint> pixel = unscaledDevicePixel(device, tile);
        if (!pixel) {
            return std::nullopt;
        }
        const QImage& image = *tile.image;
        views.emplace_back(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                           image.format());
        placed.push_back({QPointF(*pixel), &views.back()});
    }
    std::sort(placed.begin(), placed.end(), [](const PlacedTileImage& left, const PlacedTileImage& right) {
        return std::pair(left.topLeft.y(), left.topLeft.x()) <
               std::pair(right.topLeft.y(), right.topLeft.x());
    });
    return placed;
}

// Lays the rows [first, end) of the tiles placed in device pixels down into the same rows of the target,
// through an image of those rows alone, which its own painter, on whichever thread, blends into as the
// target's painter would.
void drawTilesIntoRows(uchar* targetBits, const QImage& target, int first, int end, const QRegion& clip,
                       const std::vector<PlacedTileImage>& tiles) {
    const qsizetype stride = target.bytesPerLine();
    QImage rows(targetBits + first * stride, target.width(), end - first, stride, target.format());
    QPainter painter(&rows);
    painter.setClipRegion(clip.translated(0, -first));
    for (const PlacedTileImage& tile : tiles) {
        const QPoint topLeft = tile.topLeft.toPoint();
        const int top = std::max(first, topLeft.y());
        const int bottom = std::min(end, topLeft.y() + tile.image->height());
        if (top < bottom) {
            painter.drawImage(QPoint(topLeft.x(), top - first), *tile.image,
                              QRect(0, top - topLeft.y(), tile.image->width(), bottom - top));
        }
    }
}

} // namespace

void drawTilesInBands(QPainter& painter, const std::vector<PlacedTileImage>& tiles) {
    std::vector<TileBand> bands = bandsOf(tiles);
    // Down the target, and across it within a band.
    std::sort(bands.begin(), bands.end(), [](const TileBand& left, const TileBand& right) {
        return std::pair(left.topLeft.y(), left.topLeft.x()) <
               std::pair(right.topLeft.y(), right.topLeft.x());
    });
    for (const TileBand& band : bands) {
        painter.drawImage(band.topLeft, *band.image, band.rows);
    }
}

void drawTilesInRowParts(QPainter& painter, const std::vector<PlacedTileImage>& tiles,
                         const PartRunner& runner) {
    const std::optional<PaintedImage> target = plainlyPaintedImage(painter);
    std::vector<QImage> views;
    const std::optional<std::vector<PlacedTileImage>> placed =
        target ? tilesInDevicePixels(target->deviceTransform, tiles, views) : std::nullopt;
    const QRect rows = target ? target->clip.boundingRect() : QRect();
    // A part lays a band of rows down at least: fewer cost more to start on a thread than they take.
    const std::size_t count =
        partCountFor(runner, static_cast<std::size_t>(std::max(rows.height(), 0)), blitBandRows);
    if (!placed || count < 2) {
        drawTilesInBands(painter, tiles);
        return;
    }
    // Writable bits detach the image: taken once, here, rather than by each part at the same time.
    uchar* const bits = target->image->bits();
    // The parts take a band of rows at a time in turn, so that one whose thread starts late or is kept
    // waiting leaves its bands to the others rather than holding the frame up.
    const int bands = (rows.height() + blitBandRows - 1) / blitBandRows;
    std::atomic<int> nextBand{0};
    runner.run(count, [&](std::size_t) {
        for (int band = nextBand++; band < bands; band = nextBand++) {
            const int first = rows.top() + band * blitBandRows;
            drawTilesIntoRows(bits, *target->image, first, std::min(first + blitBandRows, rows.bottom() + 1),
                              target->clip, *placed);
        }
    });
}

} // namespace zentik
