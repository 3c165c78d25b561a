#include "DesignUI/Canvas/CanvasTileCache.hpp"

#include <iterator>

namespace zentik {

void CanvasTileCache::setByteBudget(std::int64_t bytes) {
    byteBudget_ = bytes;
    evictOverBudget();
}

const QImage* CanvasTileCache::find(CanvasTileIndex index) {
    const auto found = byIndex_.find(index);
    if (found == byIndex_.end()) {
        return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->image;
}

bool CanvasTileCache::isStale(CanvasTileIndex index) const {
    const auto found = byIndex_.find(index);
    return found != byIndex_.end() && !found->second->staleArea.isEmpty();
}

QRect CanvasTileCache::staleArea(CanvasTileIndex index) const {
    const auto found = byIndex_.find(index);
    return found != byIndex_.end() ? found->second->staleArea : QRect();
}

QImage CanvasTileCache::take(CanvasTileIndex index) {
    const auto found = byIndex_.find(index);
    if (found == byIndex_.end()) {
        return {};
    }
    // Shares the pixels until the entry goes, leaving the image their only holder.
    QImage image = found->second->image;
    erase(found->second);
    return image;
}

void CanvasTileCache::insert(CanvasTileIndex index, QImage image) {
    if (const auto found = byIndex_.find(index); found != byIndex_.end()) {
        erase(found->second);
    }
    const std::int64_t bytes = image.sizeInBytes();
    if (bytes > byteBudget_) {
        return;
    }
    entries_.push_front({index, std::move(image), QRect()});
    byIndex_[index] = entries_.begin();
    byteCount_ += bytes;
    evictOverBudget();
}

void CanvasTileCache::markStale(const QRectF& area, double deviceScale) {
    for (Entry& entry : entries_) {
        const QRectF tileArea = canvasTileRect(entry.index, deviceScale);
        if (!tileArea.intersects(area)) {
            continue;
        }
        // Grown to whole pixels: a pixel the area partly covers is stale.
        const QRectF pixels((area.topLeft() - tileArea.topLeft()) * deviceScale, area.size() * deviceScale);
        entry.staleArea |= pixels.toAlignedRect() & entry.image.rect();
    }
}

void CanvasTileCache::markAllStale() {
    for (Entry& entry : entries_) {
        entry.staleArea = entry.image.rect();
    }
}

void CanvasTileCache::clear() {
    entries_.clear();
    byIndex_.clear();
    byteCount_ = 0;
}

void CanvasTileCache::evictOverBudget() {
    while (byteCount_ > byteBudget_ && !entries_.empty()) {
        erase(std::prev(entries_.end()));
        ++evictionCount_;
    }
}

void CanvasTileCache::erase(Entries::iterator entry) {
    byteCount_ -= entry->image.sizeInBytes();
    byIndex_.erase(entry->index);
    entries_.erase(entry);
}

} // namespace zentik
