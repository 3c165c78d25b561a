/*
 * Draws cairo surfaces, encodes them with encodedPNG and decodes the result again to compare
 * pixels. One surface holds every alpha value and must come back with its alpha channel; the other
 * is fully opaque and must be written as plain RGB. The colour type is read straight from the
 * encoded bytes, since decoded pixels would not show which form was stored.
 */
#include "DesignExporting/CairoHandles.hpp"
#include "DesignExporting/PNGEncoding.hpp"
#include "PNGTesting.hpp"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace zentik {
namespace {

// A surface of 256 x 4 pixels: every alpha across, with premultiplied colours of four kinds down.
CairoSurface everyAlpha() {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 4));
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const std::uint32_t colours[] = {0xFFFFFF, 0x000000, 0xFF8000, 0x336699};
    for (int y = 0; y < 4; ++y) {
        // The stride counts bytes, so it is added before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
            const std::uint32_t colour = colours[y];
            const auto premultiplied = [&](int shift) {
                // Adding 127 rounds to the nearest step: 0x33 at alpha 128 gives 51 * 128 = 6528,
                // and (6528 + 127) / 255 is 26, where plain division would give 25. The result
                // never exceeds alpha, as a premultiplied colour requires.
                return ((colour >> shift & 0xFF) * alpha + 127) / 255;
            };
            row[alpha] = alpha << 24 | premultiplied(16) << 16 | premultiplied(8) << 8 | premultiplied(0);
        }
    }
    // Cairo has to be told that the pixels were written directly, or it may go on using what it
    // knew of the surface before.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// The colour type in the file's header: 2 for RGB, 6 for RGB with alpha.
int colourType(const std::vector<std::uint8_t>& png) {
    // The offset is 8 for the signature, 8 for chunk length and type, 8 for width and height and 1
    // for the bit depth. Output too short to hold it makes at() throw.
    return png.at(25);
}

TEST(PNGEncoding, TranslucentPixelsComeBackAsTheyWereDrawn) {
    const CairoSurface surface = everyAlpha();
    const std::optional<std::vector<std::uint8_t>> png = encodedPNG(surface.get());
    ASSERT_TRUE(png);
    EXPECT_EQ(colourType(*png), 6);
    const test_support::Bitmap decoded = test_support::decodedPNG(*png);
    ASSERT_EQ(decoded.width(), 256);
    ASSERT_EQ(decoded.height(), 4);
    const auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < 4; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < 256; ++x) {
            const test_support::Pixel pixel = decoded.at(x, y);
            // Undoing the premultiplication and doing it again may round one step away.
            EXPECT_EQ(pixel.alpha, int(row[x] >> 24));
            EXPECT_LE(std::abs(pixel.red - int(row[x] >> 16 & 0xFF)), 1) << x << ", " << y;
            EXPECT_LE(std::abs(pixel.green - int(row[x] >> 8 & 0xFF)), 1) << x << ", " << y;
            EXPECT_LE(std::abs(pixel.blue - int(row[x] & 0xFF)), 1) << x << ", " << y;
        }
    }
}

// The surface format does have an alpha channel, so colour type 2 can only follow from the pixels
// being opaque.
TEST(PNGEncoding, OpaqueBitmapsAreWrittenWithoutAlpha) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200));
    CairoContext context(cairo_create(surface.get()));
    cairo_set_source_rgb(context.get(), 0.2, 0.4, 0.6);
    cairo_paint(context.get());
    const std::optional<std::vector<std::uint8_t>> png = encodedPNG(surface.get());
    ASSERT_TRUE(png);
    EXPECT_EQ(colourType(*png), 2);
    const test_support::Bitmap decoded = test_support::decodedPNG(*png);
    ASSERT_EQ(decoded.width(), 300);
    const test_support::Pixel pixel = decoded.at(299, 199);
    EXPECT_EQ(pixel.alpha, 255);
    // The painted fractions fall on whole steps, 0.2 * 255 = 51 = 0x33, so opaque colours are
    // compared exactly, without the tolerance that translucent ones need.
    EXPECT_EQ(pixel.red, 0x33);
    EXPECT_EQ(pixel.green, 0x66);
    EXPECT_EQ(pixel.blue, 0x99);
}

} // namespace
} // namespace zentik
