/*
 * Turns PNG bytes held in memory into pixels a test can measure, and makes one-row PNGs for tests
 * to feed in. Decoding and encoding both go through Cairo's stream functions, with a callback that
 * walks or grows a byte vector, so the file system is touched in writeBytes alone. Decoded pixels
 * lie row after row without padding, one 32-bit word each with alpha in the top byte. The
 * measuring methods of the bitmap build on one another and end in the same pixel accessor.
 */
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zentik::test_support {

// One pixel with premultiplied components, as Cairo stores them.
struct Pixel {
    int alpha = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A decoded PNG file.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, std::vector<std::uint32_t> pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    int width() const { return width_; }
    int height() const { return height_; }

    // Callers keep x below the width: the bounds check covers the combined index, so an x equal to
    // the width reads the first pixel of the next row, and an index past the last pixel throws
    // std::out_of_range.
    Pixel at(int x, int y) const {
        const std::uint32_t value = pixels_.at(static_cast<std::size_t>(y) * width_ + x);
        // The shift binds tighter than the mask. 0x80FF0000 gives alpha 128, red 255, green 0 and
        // blue 0.
        return {int(value >> 24), int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF)};
    }

    // The highest alpha in the rectangle of pixels [x0, x1) x [y0, y1).
    int maximumAlpha(int x0, int y0, int x1, int y1) const {
        // An empty rectangle keeps this 0, the same answer as a fully transparent one.
        int maximum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                maximum = std::max(maximum, at(x, y).alpha);
            }
        }
        return maximum;
    }
    int maximumAlpha() const { return maximumAlpha(0, 0, width_, height_); }

    // Rows [first, last] that hold any pixel with alpha; {-1, -1} when none does.
    std::pair<int, int> inkedRows() const {
        int first = -1;
        int last = -1;
        for (int y = 0; y < height_; ++y) {
            if (maximumAlpha(0, y, width_, y + 1) > 0) {
                // Set once, at the first inked row; rows between first and last may be blank.
                first = first < 0 ? y : first;
                last = y;
            }
        }
        return {first, last};
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// The read position for readBytes. The vector is borrowed and must outlive the decoding.
struct ReadState {
    const std::vector<std::uint8_t>* bytes;
    std::size_t offset = 0;
};

inline cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* state = static_cast<ReadState*>(closure);
    // A request that runs past the end fails as a whole: with 10 bytes, offset 8 and length 4, 12
    // exceeds 10 and nothing is copied.
    if (state->offset + length > state->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, state->bytes->data() + state->offset, length);
    state->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

// Bytes that don't decode record a non-fatal test failure and give a 0 x 0 bitmap, so the calling
// test runs on and reads a maximum alpha of 0.
inline Bitmap decodedPNG(const std::vector<std::uint8_t>& bytes) {
    ReadState state{&bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &state);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        ADD_FAILURE() << "not a PNG file";
        cairo_surface_destroy(surface);
        return {};
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Cairo's rows are stride bytes apart, which can be more than width * 4, so each row is
        // copied by itself to drop the padding.
        std::memcpy(&pixels[static_cast<std::size_t>(y) * width], data + std::ptrdiff_t{y} * stride,
                    static_cast<std::size_t>(width) * 4);
    }
    // An opaque file comes back without alpha; its pixels are all opaque.
    if (format == CAIRO_FORMAT_RGB24) {
        // Cairo leaves the top byte of an RGB24 word undefined, so it must be set before alpha is
        // measured.
        for (std::uint32_t& pixel : pixels) {
            pixel |= 0xFF000000u;
        }
    }
    // The data pointer belongs to the surface, which therefore has to live until the rows are
    // copied.
    cairo_surface_destroy(surface);
    return Bitmap(width, height, std::move(pixels));
}

inline cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG file of one row of opaque pixels, given as 0xRRGGBB values.
inline std::vector<std::uint8_t> pngRow(std::initializer_list<std::uint32_t> colors) {
    const int width = static_cast<int>(colors.size());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 1);
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    int x = 0;
    for (std::uint32_t color : colors) {
        // With alpha at 255, premultiplied and plain components are equal, so the colour is stored
        // as given: 0x336699 becomes 0xFF336699.
        row[x++] = 0xFF000000u | color;
    }
    // Cairo has to be told that the pixels were written directly, behind its back.
    cairo_surface_mark_dirty(surface);
    std::vector<std::uint8_t> bytes;
    cairo_surface_write_to_png_stream(surface, appendBytes, &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// Missing parent folders are made first, since an output stream doesn't create them. An existing
// file is overwritten.
inline void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace zentik::test_support
