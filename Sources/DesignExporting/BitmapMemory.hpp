#pragma once

#include <cstddef>
#include <optional>

namespace zentik {

// Zeroed memory for one large bitmap, asked of the kernel in huge pages where it offers them. A retina page
// is tens of megabytes, and with 4 KiB pages the first touch of each page by drawing costs more than the
// drawing itself. Released with the object; move-only.
class BitmapMemory {
  public:
    // None when the memory cannot be had.
    static std::optional<BitmapMemory> allocate(std::size_t bytes);

    BitmapMemory(BitmapMemory&& other) noexcept;
    BitmapMemory& operator=(BitmapMemory&& other) noexcept;
    BitmapMemory(const BitmapMemory&) = delete;
    BitmapMemory& operator=(const BitmapMemory&) = delete;
    ~BitmapMemory();

    unsigned char* data() const noexcept { return data_; }

  private:
    BitmapMemory(void* mapping, std::size_t mappedBytes, unsigned char* data) noexcept
        : mapping_(mapping), mappedBytes_(mappedBytes), data_(data) {}

    void* mapping_ = nullptr;
    std::size_t mappedBytes_ = 0;
    unsigned char* data_ = nullptr;
};

} // namespace zentik
