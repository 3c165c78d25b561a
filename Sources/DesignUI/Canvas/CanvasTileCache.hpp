#pragma once

#include "DesignUI/Canvas/CanvasTileConstants.hpp"
#include "DesignUI/Canvas/CanvasTileGeometry.hpp"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <list>
#include <map>

namespace zentik {

// The rendered tiles of one tile set, least recently used first out, within a byte budget counted by the
// images' own sizes. A tile marked stale is still shown until it is rendered again; it remembers which of its
// pixels are stale, so that only those need rendering.
class CanvasTileCache {
  public:
    explicit CanvasTileCache(std::int64_t byteBudget = defaultCanvasTileByteBudget)
        : byteBudget_(byteBudget) {}

    std::int64_t byteBudget() const noexcept { return byteBudget_; }
    // Evicts down to the new budget.
    void setByteBudget(std::int64_t bytes);
    std::int64_t byteCount() const noexcept { return byteCount_; }
    std::size_t tileCount() const noexcept { return entries_.size(); }
    // Tiles dropped to stay within the budget, over the cache's life.
    std::uint64_t evictionCount() const noexcept { return evictionCount_; }

    bool contains(CanvasTileIndex index) const { return byIndex_.contains(index); }
    // The tile's image, marked as just used; null when the tile is not held.
    const QImage* find(CanvasTileIndex index);
    bool isStale(CanvasTileIndex index) const;
    // The stale pixels of the tile's image, as one rectangle that holds every stale area; empty when the tile
    // is fresh or not held.
    QRect staleArea(CanvasTileIndex index) const;
    // Removes the tile and hands its image over; a null image when the tile is not held.
    QImage take(CanvasTileIndex index);
    // Holds the image as the tile's fresh rendering, then evicts the least recently used tiles while over the
    // budget; an image larger than the whole budget is not held.
    void insert(CanvasTileIndex index, QImage image);
    // Marks every held tile that meets the surface area stale.
    void markStale(const QRectF& area, double deviceScale);
    void markAllStale();
    void clear();

  private:
    struct Entry {
        CanvasTileIndex index;
        QImage image;
        // In the image's pixels.
        QRect staleArea;
    };
    using Entries = std::list<Entry>;

    void evictOverBudget();
    void erase(Entries::iterator entry);

    std::int64_t byteBudget_;
    std::int64_t byteCount_ = 0;
    std::uint64_t evictionCount_ = 0;
    // Most recently used first.
    Entries entries_;
    std::map<CanvasTileIndex, Entries::iterator> byIndex_;
};

} // namespace zentik
