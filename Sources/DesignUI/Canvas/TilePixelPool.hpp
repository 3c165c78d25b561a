#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zentik {

// The pixels of dropped tile images, kept for the next tiles: the kernel faults in a fresh megabyte a page at
// a time, which costs more than drawing most tiles' shapes. An image made here hands its pixels back when its
// last copy goes, for as long as the pool lives and holds fewer than its limit; otherwise they are freed.
class TilePixelPool {
  public:
    // Images of `side` x `side` pixels; at most `mostKept` dropped ones are kept.
    TilePixelPool(int side, std::size_t mostKept);

    // A transparent premultiplied image.
    QImage transparentImage();
    std::size_t keptCount() const noexcept { return kept_->buffers.size(); }

  private:
    struct Kept {
        std::size_t mostKept = 0;
        std::vector<std::unique_ptr<std::uint32_t[]>> buffers;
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
