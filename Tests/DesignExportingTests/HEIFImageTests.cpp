/*
 * Takes one small HEIC file through size reading, decoding and a whole PNG export, and checks what
 * comes out at each stage. The tests load the file afresh, as bytes or by path, so none depends on
 * another. A patched copy whose stated size differs from its coded image shows that the pixel
 * limit acts on the stated size.
 */
#include "DesignExporting/HEIFSize.hpp"
#include "DesignExporting/ImageDecoding.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "PNGTesting.hpp"
#include "Platform/Files.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;

// A 64 x 64 HEIC made with heif-enc: red, blue / green, white quadrants.
const fs::path heicFixture = fs::path(ZENTIK_TEST_DATA_DIR) / "quadrants.heic";

std::vector<std::uint8_t> heicBytes() {
    return readFileBytes(heicFixture, 1 << 20);
}

// The same file with its image spatial extent box stating another size; the coded image stays 64 x 64.
std::vector<std::uint8_t> heicStating(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = heicBytes();
    constexpr std::string_view ispe = "ispe";
    // The match starts at the four letters of the type, so the width lies 8 bytes further on: 4
    // for the type and 4 for version and flags.
    const auto box = std::search(bytes.begin(), bytes.end(), ispe.begin(), ispe.end());
    EXPECT_NE(box, bytes.end());
    // After the box type: version and flags, then the width and the height, big-endian.
    auto field = box + 8;
    // The highest byte goes first: 10'000 is 0x2710, so the shifts 24, 16, 8 and 0 write 00 00 27
    // 10. The height follows directly because the iterator keeps moving.
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            *field++ = static_cast<std::uint8_t>(value >> shift);
        }
    }
    return bytes;
}

TEST(HEIFImages, SizesAreReadFromTheBoxesOfBytesAndFiles) {
    const std::optional<Size> expected = Size{64, 64};
    EXPECT_TRUE(looksLikeHEIF(heicBytes()));
    EXPECT_EQ(heifPixelSize(heicBytes()), expected);
    EXPECT_EQ(imagePixelSize(heicBytes()), expected);
    EXPECT_EQ(imagePixelSize(heicFixture), expected);
    EXPECT_FALSE(looksLikeHEIF(test_support::pngRow({0xFF0000})));
    EXPECT_FALSE(heifPixelSize(test_support::pngRow({0xFF0000})));
}

TEST(HEIFImages, DecodeToTheirPixels) {
    const SharedCairoSurface image = decodedImage(heicBytes());
    ASSERT_TRUE(image);
    ASSERT_EQ(cairo_image_surface_get_width(image.get()), 64);
    ASSERT_EQ(cairo_image_surface_get_height(image.get()), 64);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image.get()));
    // Pixel (8, 8), well inside the red quadrant and away from the edges where lossy coding mixes
    // colours. Indexing by 64 works because a row of 32-bit pixels has no padding in cairo.
    const std::uint32_t topLeft = pixels[8 * 64 + 8];
    // HEIC coding is lossy, so the channels are held to bounds instead of to exactly 0xFF0000.
    EXPECT_GT(topLeft >> 16 & 0xFF, 230u);
    EXPECT_LT(topLeft >> 8 & 0xFF, 25u);
    EXPECT_LT(topLeft & 0xFF, 25u);
}

TEST(HEIFImages, AnImageStatingTooManyPixelsIsRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> huge = heicStating(10'000, 10'000);
    // The size is still reported, so the refusal below comes from the 100 million pixels and not
    // from an unreadable box.
    EXPECT_EQ(imagePixelSize(huge), (std::optional<Size>{Size{10'000, 10'000}}));
    EXPECT_FALSE(decodedImage(huge));
    // Within the cap the same bytes go on to the decoder.
    EXPECT_TRUE(decodedImage(heicBytes(), 64 * 64));
    // The limit counts pixels and is inclusive: the image has 4096, which passes at 4096 and fails
    // at 4095.
    EXPECT_FALSE(decodedImage(heicBytes(), 64 * 64 - 1));
}

TEST(HEIFImages, DrawInAPNGExport) {
    const test_support::TemporaryFolder folder;
    fs::create_directories(folder.path() / "Assets");
    fs::copy_file(heicFixture, folder.path() / "Assets" / "photo.heic");
    DesignDocument document = DesignDocument::empty("0.1");
    // The asset's path is relative to the folder handed to the exporter below, so it has to match
    // where the copy was placed.
    document.assets.insert(
        ImageAsset{AssetID("photo"), "photo", AssetSource::localPath("Assets/photo.heic")});
    const RenderImage image{
        NodeID("img"), AssetID("photo"), {0, 0, 64, 64}, ImageContentMode::stretch, {}, 1};
    const test_support::Bitmap bitmap = test_support::decodedPNG(
        ZentikExporter().png({image}, {64, 64}, {64, 64}, ZentikExportOptions{}, document, folder.path()));
    // Frame, canvas and output are all 64 x 64, so image pixels land one to one. At (56, 56) only
    // the white quadrant has both blue and green high.
    const test_support::Pixel topLeft = bitmap.at(8, 8);
    const test_support::Pixel bottomRight = bitmap.at(56, 56);
    EXPECT_EQ(topLeft.alpha, 255);
    EXPECT_GT(topLeft.red, 230);
    EXPECT_LT(topLeft.green, 25);
    EXPECT_GT(bottomRight.blue, 230);
    EXPECT_GT(bottomRight.green, 230);
}

} // namespace
} // namespace zentik
