#include "DesignExporting/BitmapMemory.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace zentik {

namespace {

// Huge pages are 2 MiB on the machines we run on; the kernel backs only aligned stretches with them.
constexpr std::size_t hugePageBytes = std::size_t{2} << 20;

} // namespace

std::optional<BitmapMemory> BitmapMemory::allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > SIZE_MAX - hugePageBytes) {
        return std::nullopt;
    }
    // Anonymous mappings come zeroed, so nothing is touched before drawing does. A small bitmap would only
    // waste most of a huge page.
    const bool huge = bytes >= hugePageBytes;
    const std::size_t mappedBytes = huge ? bytes + hugePageBytes : bytes;
    void* mapping = mmap(nullptr, mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        return std::nullopt;
    }
    auto* data = static_cast<unsigned char*>(mapping);
    if (huge) {
        const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapping);
        data = reinterpret_cast<unsigned char*>((start + hugePageBytes - 1) / hugePageBytes * hugePageBytes);
        // Only advice: without huge pages the memory works the same, page by page.
        madvise(data, bytes, MADV_HUGEPAGE);
    }
    return BitmapMemory(mapping, mappedBytes, data);
}

BitmapMemory::BitmapMemory(BitmapMemory&& other) noexcept
    : mapping_(std::exchange(other.mapping_, nullptr)), mappedBytes_(std::exchange(other.mappedBytes_, 0)),
      data_(std::exchange(other.data_, nullptr)) {}

BitmapMemory& BitmapMemory::operator=(BitmapMemory&& other) noexcept {
    if (this != &other) {
        std::swap(mapping_, other.mapping_);
        std::swap(mappedBytes_, other.mappedBytes_);
        std::swap(data_, other.data_);
    }
    return *this;
}

BitmapMemory::~BitmapMemory() {
    if (mapping_ != nullptr) {
        munmap(mapping_, mappedBytes_);
    }
}

} // namespace zentik
