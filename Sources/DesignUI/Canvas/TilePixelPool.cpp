/*
 * Lends square pixel buffers out as images and takes them back for reuse. Each image carries a
 * heap-allocated lease, which Qt passes to handBack when the image's last copy goes. The lease
 * refers to the pool's state weakly, so an image may outlive the pool and its buffer is then
 * simply freed.
 */
#include "DesignUI/Canvas/TilePixelPool.hpp"

#include <algorithm>

namespace zentik {

TilePixelPool::TilePixelPool(int side, std::size_t mostKept, std::size_t byteLimit)
    : side_(std::max(side, 1)), kept_(std::make_shared<Kept>()) {
    kept_->imageBytes = static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_) * 4;
    kept_->mostKept = mostKept;
    kept_->byteLimit = byteLimit;
}

QImage TilePixelPool::transparentImage() {
    const std::size_t pixels = static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_);
    auto lease = std::make_unique<Lease>();
    lease->kept = kept_;
    if (!kept_->buffers.empty()) {
        lease->buffer = std::move(kept_->buffers.back());
        kept_->buffers.pop_back();
    } else {
        lease->buffer = std::make_unique_for_overwrite<std::uint32_t[]>(pixels);
    }
    kept_->bytesOut += kept_->imageBytes;
    // A reused buffer still holds its last image's pixels, and a new one is uninitialised.
    std::fill_n(lease->buffer.get(), pixels, 0U);
    auto* data = reinterpret_cast<uchar*>(lease->buffer.get());
    return QImage(data, side_, side_, static_cast<qsizetype>(side_) * 4, QImage::Format_ARGB32_Premultiplied,
                  handBack, lease.release());
}

void TilePixelPool::setByteLimit(std::size_t bytes) {
    kept_->byteLimit = bytes;
    // Images out cannot be recalled, so only kept buffers go: with three out, two kept and a limit
    // of four images, one is freed.
    while (!kept_->buffers.empty() && kept_->bytesOut + keptBytes() > bytes) {
        kept_->buffers.pop_back();
    }
}

bool TilePixelPool::Kept::hasRoomForOneMore() const {
    return buffers.size() < mostKept && bytesOut + (buffers.size() + 1) * imageBytes <= byteLimit;
}

void TilePixelPool::handBack(void* lease) {
    const std::unique_ptr<Lease> returned(static_cast<Lease*>(lease));
    const std::shared_ptr<Kept> kept = returned->kept.lock();
    if (!kept) {
        return;
    }
    kept->bytesOut -= kept->imageBytes;
    if (kept->hasRoomForOneMore()) {
        kept->buffers.push_back(std::move(returned->buffer));
    }
}

} // namespace zentik
