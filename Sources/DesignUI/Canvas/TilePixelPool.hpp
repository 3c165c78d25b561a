#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zentik {

// The pixels of dropped tile images, kept for the next tiles: the kernel faults in a fresh megabyte a page at
// a time, which costs more than drawing most tiles' shapes. An image made here hands its pixels back when its
// last copy goes, for as long as the pool lives and keeps fewer than its limit; otherwise they are freed. The
// images out and the pixels kept together stay within a byte limit, so that the memory of the tiles in use
// and in stock stays within the tiles' budget.
class TilePixelPool {
  public:
    // Images of `side` x `side` pixels; at most `mostKept` dropped ones are kept, and none beyond what
    // `byteLimit` leaves beside the images out.
    TilePixelPool(int side, std::size_t mostKept, std::size_t byteLimit);

    // A transparent premultiplied image.
    QImage transparentImage();
    // Frees kept pixels down to the new limit.
    void setByteLimit(std::size_t bytes);
    std::size_t keptCount() const noexcept { return kept_->buffers.size(); }
    std::size_t keptBytes() const noexcept { return kept_->buffers.size() * kept_->imageBytes; }

  private:
    struct Kept {
        std::size_t imageBytes = 0;
        std::size_t mostKept = 0;
        std::size_t byteLimit = 0;
        // Of the images made here that still live.
        std::size_t bytesOut = 0;
        std::vector<std::unique_ptr<std::uint32_t[]>> buffers;

        bool hasRoomForOneMore() const;
    };
    struct Lease {
        std::weak_ptr<Kept> kept;
        std::unique_ptr<std::uint32_t[]> buffer;
    };
    static void handBack(void* lease);

    int side_;
    std::shared_ptr<Kept> kept_;
};

} // namespace zentik
