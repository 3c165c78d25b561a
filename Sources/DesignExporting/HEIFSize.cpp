/*
 * Gets the primary image's size from libheif, either from bytes in memory or through callbacks
 * over an open file. Both overloads of heifPixelSize create a context, let libheif read into it
 * and hand the outcome to primaryImageSize, which asks the image handle for its sides. For a file,
 * libheif passes the DescriptorReader back to each callback; they share its position, which seek
 * sets and read advances.
 */
#include "DesignExporting/HEIFSize.hpp"

#include <libheif/heif.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <unistd.h>

namespace zentik {

namespace {

struct ContextRelease {
    void operator()(heif_context* context) const noexcept { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const noexcept { heif_image_handle_release(handle); }
};
using HEIFContext = std::unique_ptr<heif_context, ContextRelease>;
using HEIFHandle = std::unique_ptr<heif_image_handle, HandleRelease>;

// The primary image's size, once the context has read the file's boxes.
std::optional<Size> primaryImageSize(heif_context* context, heif_error readResult) {
    if (readResult.code != heif_error_Ok) {
        return std::nullopt;
    }
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context, &primary).code != heif_error_Ok) {
        return std::nullopt;
    }
    const HEIFHandle handle(primary);
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return Size{static_cast<double>(width), static_cast<double>(height)};
}

// libheif's reader over a file descriptor read with pread, so no file position is shared with anyone.
struct DescriptorReader {
    int fileDescriptor;
    std::int64_t size;
    std::int64_t position = 0;

    static std::int64_t positionOf(void* reader) { return static_cast<DescriptorReader*>(reader)->position; }

    static int read(void* data, std::size_t size, void* reader) {
        auto* self = static_cast<DescriptorReader*>(reader);
        auto* target = static_cast<char*>(data);
        // libheif expects the full size or a failure, while pread may return less. If 60 of 100
        // bytes come, the next round asks for the other 40, 60 bytes further on.
        while (size > 0) {
            const ssize_t count = ::pread(self->fileDescriptor, target, size, self->position);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            // A count of 0 is the end of the file with bytes still owed, so it fails like an
            // error.
            if (count <= 0) {
                return 1;
            }
            target += count;
            size -= static_cast<std::size_t>(count);
            self->position += count;
        }
        return 0;
    }

    static int seek(std::int64_t position, void* reader) {
        auto* self = static_cast<DescriptorReader*>(reader);
        // The end itself is a valid position; only a later read of at least one byte fails there.
        if (position < 0 || position > self->size) {
            return 1;
        }
        self->position = position;
        return 0;
    }

    // Nothing is waited for: the file is taken to keep the size given at the start, so a target
    // beyond it is past the end.
    static heif_reader_grow_status waitForFileSize(std::int64_t targetSize, void* reader) {
        return targetSize <= static_cast<DescriptorReader*>(reader)->size
                   ? heif_reader_grow_status_size_reached
                   : heif_reader_grow_status_size_beyond_eof;
    }
};

// The leading 1 is the version of libheif's reader interface, which covers these four callbacks.
constexpr heif_reader descriptorReader{1, DescriptorReader::positionOf, DescriptorReader::read,
                                       DescriptorReader::seek, DescriptorReader::waitForFileSize};

} // namespace

bool looksLikeHEIF(std::span<const std::uint8_t> bytes) noexcept {
    constexpr std::size_t checkedBytes = 12;
    // The length is tested first because the check reads the 12 bytes it is told of. Anything but
    // a clear no counts, including types libheif recognises but does not support.
    return bytes.size() >= checkedBytes &&
           heif_check_filetype(bytes.data(), static_cast<int>(checkedBytes)) != heif_filetype_no;
}

std::optional<Size> heifPixelSize(std::span<const std::uint8_t> bytes) {
    if (!looksLikeHEIF(bytes)) {
        return std::nullopt;
    }
    // The context refers to the caller's bytes without copying them; being local, it is gone
    // before the caller can release them.
    const HEIFContext context(heif_context_alloc());
    return primaryImageSize(context.get(), heif_context_read_from_memory_without_copy(
                                               context.get(), bytes.data(), bytes.size(), nullptr));
}

std::optional<Size> heifPixelSize(int fileDescriptor, std::int64_t fileSize) {
    // Declared before the context and so destroyed after it, because libheif keeps the pointer to
    // the reader for later reads.
    DescriptorReader reader{fileDescriptor, fileSize};
    const HEIFContext context(heif_context_alloc());
    return primaryImageSize(
        context.get(), heif_context_read_from_reader(context.get(), &descriptorReader, &reader, nullptr));
}

} // namespace zentik
