#include "DesignUI/Canvas/CanvasTileBlit.hpp"

#include <QRect>

#include <algorithm>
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

} // namespace zentik
