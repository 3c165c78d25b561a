/*
 * Converts between tile indices and areas of the surface in points. A tile's side is fixed in
 * device pixels, so it shrinks in points as the scale grows: 256 points at scale 2. The search
 * turns an area's edges into a range of columns and rows, then sorts those tiles from the centre
 * outwards.
 */
#include "DesignUI/Canvas/CanvasTileGeometry.hpp"

#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Canvas/CanvasTileConstants.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The tile column or row that holds a device pixel coordinate, held to what the surface can reach.
int tileOrdinal(double devicePixel) {
    const double limit = maximumDocumentViewLength * 4 / canvasTileSize;
    // Clamped while still a double, because casting a value beyond int's range is undefined.
    return static_cast<int>(std::clamp(std::floor(devicePixel / canvasTileSize), -limit, limit));
}

} // namespace

QRectF canvasTileRect(CanvasTileIndex index, double deviceScale) {
    const double side = canvasTileSize / deviceScale;
    return {index.column * side, index.row * side, side, side};
}

std::vector<CanvasTileIndex> canvasTilesMeeting(const QRectF& area, double deviceScale) {
    // The negated comparison refuses a NaN scale along with zero and negative ones.
    if (area.isEmpty() || !std::isfinite(area.left()) || !std::isfinite(area.right()) ||
        !std::isfinite(area.top()) || !std::isfinite(area.bottom()) || !(deviceScale > 0)) {
        return {};
    }
    // The last pixel the area covers, not the edge after it.
    const int firstColumn = tileOrdinal(area.left() * deviceScale);
    // A right edge at exactly pixel 512 would floor to column 1; the next double below it gives
    // column 0, leaving out a tile the area merely touches.
    const int lastColumn = tileOrdinal(std::nextafter(area.right() * deviceScale, -INFINITY));
    const int firstRow = tileOrdinal(area.top() * deviceScale);
    const int lastRow = tileOrdinal(std::nextafter(area.bottom() * deviceScale, -INFINITY));
    std::vector<CanvasTileIndex> tiles;
    tiles.reserve(static_cast<std::size_t>(lastColumn - firstColumn + 1) *
                  static_cast<std::size_t>(lastRow - firstRow + 1));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            tiles.push_back({column, row});
        }
    }
    const QPointF centre = area.center();
    const auto distance = [&](CanvasTileIndex tile) {
        const QPointF offset = canvasTileRect(tile, deviceScale).center() - centre;
        return offset.x() * offset.x() + offset.y() * offset.y();
    };
    // Stable, so tiles equally far from the centre keep their row by row order.
    std::stable_sort(tiles.begin(), tiles.end(), [&](CanvasTileIndex left, CanvasTileIndex right) {
        return distance(left) < distance(right);
    });
    return tiles;
}

} // namespace zentik
