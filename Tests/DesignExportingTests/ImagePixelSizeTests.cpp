/*
 * Checks that imagePixelSize finds an image's size from its header, giving the same answer for
 * bytes in memory and for a file. One table pairs image bytes with the expected size, and a single
 * test runs it through both overloads, writing the bytes to a temporary folder in between. The
 * remaining tests cover a huge stated size and paths that are not regular files.
 */
#include "DesignExporting/ImageDecoding.hpp"
#include "PNGTesting.hpp"
#include "Support/ImageHeaderBytes.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> textBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// An absent size marks bytes that must not be measured.
struct SizedImage {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<Size> size;
};

std::vector<SizedImage> sizedImages() {
    using namespace test_support;
    std::vector<std::uint8_t> truncated = pngHeader(30, 20);
    // A PNG has 8 bytes of signature, 8 of chunk length and type, then 4 of width, so 20 bytes
    // keep the width but lose the height.
    truncated.resize(20); // cut inside the header chunk
    // The measurable images are not square, so a reader that swaps width and height fails.
    return {
        {"png", pngHeader(30, 20), Size{30, 20}},
        {"png drawn by cairo", test_support::pngRow({0xFF0000, 0x0000FF, 0xFF0000}), Size{3, 1}},
        {"jpeg baseline", jpegHeader(640, 480, false), Size{640, 480}},
        {"jpeg progressive", jpegHeader(33, 17, true), Size{33, 17}},
        {"gif", gifHeader(7, 5), Size{7, 5}},
        {"tiff little-endian", tiffImage(3, 2, false), Size{3, 2}},
        {"tiff big-endian", tiffImage(5, 4, true), Size{5, 4}},
        {"webp lossy", webpLossy(300, 200), Size{300, 200}},
        {"webp lossless", webpLossless(12, 34), Size{12, 34}},
        {"webp extended", webpExtended(12, 34), Size{12, 34}},
        {"truncated png", truncated, std::nullopt},
        {"empty", {}, std::nullopt},
        {"plain text", textBytes("not an image at all"), std::nullopt},
        {"svg", textBytes("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>"),
         std::nullopt},
    };
}

TEST(ImagePixelSize, ReadsTheHeaderOfEveryMeasuredFormatFromBytesAndFromFiles) {
    test_support::TemporaryFolder folder;
    for (const SizedImage& image : sizedImages()) {
        SCOPED_TRACE(image.name);
        EXPECT_EQ(imagePixelSize(image.bytes), image.size);
        // The .bin extension says nothing about the format, so the file has to be recognised by
        // its contents.
        const fs::path file = folder.path() / (std::string(image.name) + ".bin");
        test_support::writeBytes(file, image.bytes);
        EXPECT_EQ(imagePixelSize(file), image.size);
    }
}

TEST(ImagePixelSize, StatesAHugeSizeWithoutDecodingIt) {
    // 100,000 x 100,000 RGBA pixels would take 40 GB; the header alone is read.
    EXPECT_EQ(imagePixelSize(test_support::pngHeader(100'000, 100'000)), (Size{100'000, 100'000}));
}

TEST(ImagePixelSize, MeasuresOnlyRegularFilesAndNeverWaitsForAWriter) {
    test_support::TemporaryFolder folder;
    const fs::path fifo = folder.path() / "x.png";
    // Opening a FIFO for reading normally blocks until a writer opens it. Nothing writes to this
    // one, so a plain blocking open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(imagePixelSize(fifo), std::nullopt);
    EXPECT_EQ(imagePixelSize(folder.path()), std::nullopt);
    EXPECT_EQ(imagePixelSize(folder.path() / "missing.png"), std::nullopt);
}

} // namespace
} // namespace zentik
