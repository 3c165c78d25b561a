#pragma once

#include "DesignUI/Canvas/ByteBudgetCache.hpp"
#include "DesignUI/Canvas/CanvasTileConstants.hpp"
#include "DesignUI/Canvas/CanvasTileGeometry.hpp"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>

namespace zentik {

// The rendered tiles of one tile set, least recently used first out, within a byte budget counted by the
// images' own sizes. A tile marked stale is still shown until it is rendered again; it remembers which of its
// pixels are stale, so that only those need rendering.
class CanvasTileCache {
  public:
    explicit CanvasTileCache(std::int64_t byteBudget = defaultCanvasTileByteBudget);

    std::int64_t byteBudget() const noexcept { return static_cast<std::int64_t>(tiles_.byteBudget()); }
    // Evicts down to the new budget; a budget below 0 holds nothing.
    void setByteBudget(std::int64_t bytes);
    // The tiles held and their bytes; a hit is a tile found, an eviction a tile dropped to stay within the
    // budget, over the cache's life.
    const RenderCacheCounters& counters() const noexcept { return tiles_.counters(); }
    std::int64_t byteCount() const noexcept { return static_cast<std::int64_t>(counters().bytes); }
    std::size_t tileCount() const noexcept { return counters().entries; }
    std::uint64_t evictionCount() const noexcept { return counters().evictions; }

    bool contains(CanvasTileIndex index) const { return tiles_.contains(index); }
    // The tile's image, marked as just used; null when the tile is not held.
    const QImage* find(CanvasTileIndex index);
    bool isStale(CanvasTileIndex index) const;
    // The stale pixels of the tile's image, as one rectangle that holds every stale area; empty when the tile
    // is fresh or not held.
    QRect staleArea(CanvasTileIndex index) const;
    // The pixels of a tile rendered in bands that no band has reached yet (transparent, and stale too); empty
    // when the tile is whole or not held.
    QRect unrenderedArea(CanvasTileIndex index) const;
    // Removes the tile and hands its image over; a null image when the tile is not held.
    QImage take(CanvasTileIndex index);
    // Holds the image as the tile's rendering, stale in `staleArea` and not rendered yet in `unrenderedArea`
    // (fresh and whole by default), then evicts the least recently used tiles while over the budget; an image
    // larger than the whole budget is not held.
    void insert(CanvasTileIndex index, QImage image, QRect staleArea = {}, QRect unrenderedArea = {});
    // Marks every held tile that meets the surface area stale.
    void markStale(const QRectF& area, double deviceScale);
    void markAllStale();
    void clear() { tiles_.clear(); }

  private:
    struct Tile {
        QImage image;
        // In the image's pixels.
        QRect staleArea;
        QRect unrenderedArea;
    };
    struct IndexHash {
        std::size_t operator()(CanvasTileIndex index) const noexcept {
            return combinedHash(std::hash<int>{}(index.column), index.row);
        }
    };

    ByteBudgetCache<CanvasTileIndex, Tile, IndexHash> tiles_;
};

} // namespace zentik
