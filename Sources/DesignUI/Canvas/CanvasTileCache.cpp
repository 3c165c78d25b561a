/*
 * Keeps rendered tile images in a cache bounded by bytes, each with the rectangles of its pixels
 * that are out of date or not drawn yet. Marking only widens a stale rectangle and leaves the old
 * image readable. Inserting the tile again replaces both rectangles.
 */
#include "DesignUI/Canvas/CanvasTileCache.hpp"

#include <algorithm>

namespace zentik {

namespace {

std::size_t budgetBytes(std::int64_t bytes) {
    return static_cast<std::size_t>(std::max<std::int64_t>(bytes, 0));
}

} // namespace

CanvasTileCache::CanvasTileCache(std::int64_t byteBudget) : tiles_(budgetBytes(byteBudget)) {}

void CanvasTileCache::setByteBudget(std::int64_t bytes) {
    tiles_.setByteBudget(budgetBytes(bytes));
}

const QImage* CanvasTileCache::find(CanvasTileIndex index) {
    const Tile* tile = tiles_.find(index);
    return tile != nullptr ? &tile->image : nullptr;
}

bool CanvasTileCache::isStale(CanvasTileIndex index) const {
    return !staleArea(index).isEmpty();
}

QRect CanvasTileCache::staleArea(CanvasTileIndex index) const {
    const Tile* tile = tiles_.peek(index);
    return tile != nullptr ? tile->staleArea : QRect();
}

QRect CanvasTileCache::unrenderedArea(CanvasTileIndex index) const {
    const Tile* tile = tiles_.peek(index);
    return tile != nullptr ? tile->unrenderedArea : QRect();
}

QImage CanvasTileCache::take(CanvasTileIndex index) {
    std::optional<Tile> tile = tiles_.take(index);
    return tile ? std::move(tile->image) : QImage();
}

void CanvasTileCache::insert(CanvasTileIndex index, QImage image, QRect staleArea, QRect unrenderedArea) {
    // Measured before the move below, which leaves the image null.
    const auto bytes = static_cast<std::size_t>(image.sizeInBytes());
    // Unrendered pixels count as stale too, so a caller that redraws the stale area also reaches
    // them.
    tiles_.insert(index, Tile{std::move(image), staleArea | unrenderedArea, unrenderedArea}, bytes);
}

void CanvasTileCache::markStale(const QRectF& area, double deviceScale) {
    tiles_.forEach([&](CanvasTileIndex index, Tile& tile) {
        const QRectF tileArea = canvasTileRect(index, deviceScale);
        if (!tileArea.intersects(area)) {
            return;
        }
        // Grown to whole pixels: a pixel the area partly covers is stale.
        const QRectF pixels((area.topLeft() - tileArea.topLeft()) * deviceScale, area.size() * deviceScale);
        // At scale 2, column 1 starts at 256 points, so a change from 300.3 to 310.2 covers pixels
        // 88.6 to 108.4 and marks 88 to 108.
        tile.staleArea |= pixels.toAlignedRect() & tile.image.rect();
    });
}

void CanvasTileCache::markAllStale() {
    tiles_.forEach([](CanvasTileIndex, Tile& tile) { tile.staleArea = tile.image.rect(); });
}

} // namespace zentik
