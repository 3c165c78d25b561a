/*
 * Turns the pixels of a cairo image surface into PNG bytes held in memory. encodedPNG scans the
 * surface to choose three or four bytes per pixel, and allocates the row buffer and the output
 * before libpng is entered. writeRows then converts one row at a time into that buffer and hands
 * it to libpng, which calls appendOutput with the encoded pieces. Failures come from two sides,
 * libpng's long jump and a flag set when the output cannot grow, and both end as an empty
 * optional.
 */
#include "DesignExporting/PNGEncoding.hpp"

#include <png.h>

#include <csetjmp>
#include <cstddef>
#include <new>
#include <utility>

namespace zentik {

namespace {

constexpr int compressionLevel = 2;

// The rows of an image surface: 32-bit native-endian words, alpha in the high byte, colours premultiplied.
struct SurfacePixels {
    const unsigned char* data;
    int width;
    int height;
    int stride;

    // The stride is in bytes and may exceed four times the width, so the offset is added to the
    // byte pointer before the cast.
    const std::uint32_t* row(int y) const noexcept {
        return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    }
};

// Returns at the first pixel with alpha below 255; a surface without pixels counts as opaque.
bool isOpaque(const SurfacePixels& pixels) noexcept {
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}

// Shifting the word's value gives red, green, blue on any byte order: 0xFF102030 becomes 0x10,
// 0x20, 0x30. At full alpha the premultiplied colours are already the plain ones.
void rgbRow(const std::uint32_t* pixel, int width, png_bytep out) noexcept {
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<png_byte>(pixel[x] >> 16);
        out[1] = static_cast<png_byte>(pixel[x] >> 8);
        out[2] = static_cast<png_byte>(pixel[x]);
    }
}

// Adding half of alpha rounds to the nearest value: 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha must not be 0. Only the low byte of the component counts, so callers pass the shifted
// word unmasked.
png_byte unpremultiplied(std::uint32_t component, std::uint32_t alpha) noexcept {
    return static_cast<png_byte>(((component & 0xFF) * 255 + alpha / 2) / alpha);
}

void rgbaRow(const std::uint32_t* pixel, int width, png_bytep out) noexcept {
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t value = pixel[x];
        const std::uint32_t alpha = value >> 24;
        // Full alpha skips three divisions; zero alpha is kept away from unpremultiplied, which
        // divides by it.
        if (alpha == 0xFF) {
            out[0] = static_cast<png_byte>(value >> 16);
            out[1] = static_cast<png_byte>(value >> 8);
            out[2] = static_cast<png_byte>(value);
        } else if (alpha == 0) {
            out[0] = out[1] = out[2] = 0;
        } else {
            out[0] = unpremultiplied(value >> 16, alpha);
            out[1] = unpremultiplied(value >> 8, alpha);
            out[2] = unpremultiplied(value, alpha);
        }
        out[3] = static_cast<png_byte>(alpha);
    }
}

// Where libpng's output goes. libpng cannot stop on a failed write, so a failure is kept and reported after.
struct PNGOutput {
    std::vector<std::uint8_t> bytes;
    bool failed = false;
};

// Called from C: must not throw.
void appendOutput(png_structp png, png_bytep data, png_size_t length) noexcept {
    auto* output = static_cast<PNGOutput*>(png_get_io_ptr(png));
    // Once a piece is lost the file is useless, so later pieces are dropped.
    if (output->failed) {
        return;
    }
    try {
        output->bytes.insert(output->bytes.end(), data, data + length);
    } catch (...) {
        output->failed = true;
    }
}

void flushNothing(png_structp) noexcept {}

// libpng reports errors by a long jump back to writeRows; its messages are not wanted.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) noexcept {}

// Only trivially destructible locals here: a long jump leaves through this frame.
bool writeRows(const SurfacePixels& pixels, bool opaque, png_bytep row, PNGOutput& output) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns 0 at first and 1 when jumpOnError jumps back, which makes this the cleanup for
    // libpng errors in the calls below. png and info are set before it and stay unchanged until
    // destroyed, so both still hold their values after a jump.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &output, appendOutput, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height),
                 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, compressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) {
        (opaque ? rgbRow : rgbaRow)(pixels.row(y), pixels.width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // libpng ends normally even when appendOutput lost bytes, so the flag decides.
    return !output.failed;
}

} // namespace

std::optional<std::vector<std::uint8_t>> encodedPNG(cairo_surface_t* surface) {
    // Drawing that cairo still holds back must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    const SurfacePixels pixels{cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                               cairo_image_surface_get_height(surface),
                               cairo_image_surface_get_stride(surface)};
    if (pixels.data == nullptr || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return std::nullopt;
    }
    try {
        const bool opaque = isOpaque(pixels);
        std::vector<png_byte> row(static_cast<std::size_t>(pixels.width) * (opaque ? 3 : 4));
        PNGOutput output;
        // Drawn pages compress to a few percent of their pixels; growing the output copies it each time.
        output.bytes.reserve(static_cast<std::size_t>(pixels.stride) *
                             static_cast<std::size_t>(pixels.height) / 16);
        if (!writeRows(pixels, opaque, row.data(), output)) {
            return std::nullopt;
        }
        // A member is not moved on return by itself; without the move the whole file would be
        // copied.
        return std::move(output.bytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace zentik
