/*
 * Covers raster images from bytes to finished export: decodedImage is tested on its own first,
 * then through ZentikExporter with a workspace on disk. The PNGImages fixture builds that
 * workspace and a document before each test; tests add assets by id and then render them, so an
 * asset has to be added before it is drawn. An image that may not be read leaves its area
 * transparent instead of failing the export, which is why many checks look at the highest alpha.
 */
#include "DesignExporting/ImageDecoding.hpp"
#include "DesignExporting/ZentikExporter.hpp"
#include "PNGTesting.hpp"
#include "Support/ImageHeaderBytes.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;
using test_support::Bitmap;
using test_support::pngHeader;

constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t blue = 0x0000FF;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ImageDecoding, DecodesTheFirstFrameOfKnownFormats) {
    const SharedCairoSurface image = decodedImage(test_support::pngRow({red, blue, red}));
    ASSERT_TRUE(image);
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), 3);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), 1);
}

TEST(ImageDecoding, PremultipliesTranslucentPixelsAndKeepsOpaqueOnes) {
    // Half-transparent red, opaque blue and a fully transparent pixel, written by cairo in straight alpha.
    CairoSurface source(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1));
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(source.get()));
    // Cairo's pixels are premultiplied, so red 0x80 at alpha 0x80 is full red at half strength.
    // The PNG stores it as red 0xFF, and decoding has to multiply again: 255 * 128 / 255 = 128 =
    // 0x80.
    row[0] = 0x80800000u;
    row[1] = 0xFF0000FFu;
    row[2] = 0;
    cairo_surface_mark_dirty(source.get());
    std::vector<std::uint8_t> png;
    cairo_surface_write_to_png_stream(source.get(), test_support::appendBytes, &png);

    const SharedCairoSurface image = decodedImage(png);
    ASSERT_TRUE(image);
    const auto* decoded = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image.get()));
    EXPECT_EQ(decoded[0], 0x80800000u);
    EXPECT_EQ(decoded[1], 0xFF0000FFu);
    EXPECT_EQ(decoded[2], 0u);
}

TEST(ImageDecoding, RefusesWhatItCannotOrShouldNotDecode) {
    const std::vector<std::uint8_t> png = test_support::pngRow({red, blue, red});
    // The limit counts pixels and is inclusive: this 3 x 1 image fails at 2 and passes at 3.
    EXPECT_FALSE(decodedImage(png, 2));
    EXPECT_TRUE(decodedImage(png, 3));
    EXPECT_FALSE(decodedImage({}));
    EXPECT_FALSE(decodedImage(bytesOf("not an image at all")));
    // Signature and header chunk take 33 bytes, so 40 bytes still state a size but hold no
    // complete chunk of pixels.
    EXPECT_FALSE(decodedImage(std::vector<std::uint8_t>(png.begin(), png.begin() + 40)));
    // Formats outside the known set are not decoded even where a loader is installed.
    EXPECT_FALSE(decodedImage(bytesOf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                                      "<rect width=\"4\" height=\"4\"/></svg>")));
    EXPECT_FALSE(
        decodedImage(bytesOf("/* XPM */\nstatic char * x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n")));
}

TEST(ImageDecoding, HugeImagesAreRefusedFromTheirHeader) {
    // 100,000 x 100,000 pixels would ask for 40 GB before a single pixel is read.
    EXPECT_FALSE(decodedImage(pngHeader(100'000, 100'000)));
}

// A workspace "ws" in a temporary folder holding Assets/pic.png (red | blue), with another image beside it.
class PNGImages : public testing::Test {
  protected:
    void SetUp() override {
        test_support::writeBytes(workspace() / "Assets" / "pic.png", test_support::pngRow({red, blue}));
        test_support::writeBytes(folder_.path() / "outside.png", test_support::pngRow({red, blue}));
        // By its path the link lies in the workspace, but its target does not. It can only be made
        // once Assets exists, so after pic.png is written.
        fs::create_symlink(folder_.path() / "outside.png", workspace() / "Assets" / "link.png");
        document_ = DesignDocument::empty("0.1");
        addAsset("pic", AssetSource::localPath("Assets/pic.png"));
    }

    fs::path workspace() const { return folder_.path() / "ws"; }

    // The id is what rendered() looks an asset up by; the name is the same for all of them.
    void addAsset(const std::string& id, AssetSource source) {
        document_.assets.insert(ImageAsset{AssetID(id), "image", std::move(source)});
    }

    // An absent root stands for the fixture's workspace, so it cannot also mean that there is
    // none; rootGiven = false is what passes no folder at all.
    Bitmap rendered(const std::string& assetId, Rect frame, double opacity = 1,
                    std::optional<fs::path> root = std::nullopt, bool rootGiven = true) const {
        // Neither the fit mode nor the transform may show in the result: fitted into 80 x 30, the
        // 2 x 1 picture would cover only 60 x 30, but the tests expect the whole frame to be
        // filled.
        const RenderImage image{
            NodeID("img"), AssetID(assetId), frame, ImageContentMode::fit, ImageTransform{0.5, 0.5, 3},
            opacity};
        const std::optional<fs::path> folder = rootGiven ? (root ? root : workspace()) : std::nullopt;
        return test_support::decodedPNG(
            ZentikExporter().png({image}, {100, 50}, {100, 50}, ZentikExportOptions{}, document_, folder));
    }

    test_support::TemporaryFolder folder_;
    // Filled by addAsset and read by rendered(), so assets added in a test join "pic" from SetUp.
    DesignDocument document_;
};

TEST_F(PNGImages, LocalImagesAreStretchedOverTheirFrame) {
    const Bitmap bitmap = rendered("pic", {10, 10, 80, 30});
    // The frame covers x 10 to 89 and y 10 to 39, so the first and last probes are its outermost
    // corners. The colours meet at x = 50, and the inner probes stay well away from there, where
    // scaling may blend them.
    for (const auto& [x, y, color] : {std::tuple{10, 10, red}, std::tuple{20, 25, red},
                                      std::tuple{80, 25, blue}, std::tuple{89, 39, blue}}) {
        const test_support::Pixel pixel = bitmap.at(x, y);
        EXPECT_EQ(pixel.alpha, 255) << x << ", " << y;
        EXPECT_EQ(std::uint32_t(pixel.red << 16 | pixel.green << 8 | pixel.blue), color) << x << ", " << y;
    }
    // The arguments are edges, not a width and height, and the end is exclusive: row 10 already
    // belongs to the frame, yet the strip above it must be empty.
    EXPECT_EQ(bitmap.maximumAlpha(0, 0, 100, 10), 0);
    EXPECT_EQ(bitmap.maximumAlpha(90, 0, 100, 50), 0);
    EXPECT_EQ(bitmap.maximumAlpha(0, 40, 100, 50), 0);

    // Half of 255 is 127.5, so both 127 and 128 are accepted.
    EXPECT_NEAR(rendered("pic", {10, 10, 80, 30}, 0.5).at(20, 20).alpha, 128, 1);
}

TEST_F(PNGImages, OnlyReadableLocalFilesInsideTheWorkspaceAreDrawn) {
    addAsset("embedded", AssetSource::embeddedData(test_support::pngRow({red, blue})));
    addAsset("remote", AssetSource::remoteURL("https://example.com/pic.png"));
    addAsset("referenced", AssetSource::referencedAsset("Assets/pic.png"));
    // This path and the absolute one lead to a real, readable PNG, so they stay blank because of
    // where the file is, not because it is missing.
    addAsset("escape", AssetSource::localPath("../outside.png"));
    addAsset("absolute", AssetSource::localPath((folder_.path() / "outside.png").string()));
    addAsset("link", AssetSource::localPath("Assets/link.png"));
    addAsset("missing", AssetSource::localPath("Assets/none.png"));
    addAsset("folder", AssetSource::localPath("Assets"));
    // "unknown" is never added to the document, so it covers an image command whose asset cannot
    // be found.
    for (const char* id :
         {"embedded", "remote", "referenced", "escape", "absolute", "link", "missing", "folder", "unknown"}) {
        EXPECT_EQ(rendered(id, {0, 0, 100, 50}).maximumAlpha(), 0) << id;
    }
    EXPECT_EQ(rendered("pic", {0, 0, 100, 50}, 1, std::nullopt, false).maximumAlpha(), 0);
    // The same asset and frame do draw once the folder is given, so the blank result above is due
    // to the absent workspace alone.
    EXPECT_EQ(rendered("pic", {0, 0, 100, 50}).maximumAlpha(), 255);
}

// The command-line tool finds the workspace with git, a child process: only an image read from it needs it.
TEST_F(PNGImages, TheWorkspaceIsLookedUpOnceAndOnlyForALocalImage) {
    addAsset("again", AssetSource::localPath("Assets/pic.png"));
    addAsset("remote", AssetSource::remoteURL("https://example.com/pic.png"));
    int lookups = 0;
    // Each call makes a fresh ExportWorkspace, while the counter is shared by reference and adds
    // up over all exports in the test.
    const auto workspaceLookup = [&] {
        return ExportWorkspace::foundWhenNeeded([&] {
            ++lookups;
            return std::optional(workspace());
        });
    };
    const auto image = [](const char* assetId, double x) -> RenderCommand {
        return RenderImage{NodeID("img"), AssetID(assetId), {x, 0, 50, 50}, ImageContentMode::fit, {}, 1};
    };
    const RenderCommand rect = RenderRect{NodeID("r"), {0, 0, 10, 10}, RenderStyle{Paint("#000000")}};
    ZentikExportOptions svgOptions;
    svgOptions.format = ZentikExportFormat::svg;

    const ZentikExporter exporter;
    // A rectangle and a remote image need no local file, and an SVG without embedImages does not
    // read even a local one, so the callback has not run after both exports.
    exporter.png({rect, image("remote", 0)}, {100, 50}, {100, 50}, {}, document_, workspaceLookup());
    exporter.svg({rect, image("pic", 0)}, {100, 50}, svgOptions, document_, workspaceLookup());
    EXPECT_EQ(lookups, 0);

    const Bitmap drawn = test_support::decodedPNG(exporter.png(
        {image("pic", 0), image("again", 50)}, {100, 50}, {100, 50}, {}, document_, workspaceLookup()));
    // Two different local assets cost one lookup, so the answer is kept for the length of an
    // export.
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(drawn.maximumAlpha(), 255);

    svgOptions.embedImages = true;
    const std::vector<std::uint8_t> svg = exporter.svg({image("pic", 0), image("again", 50)}, {100, 50},
                                                       svgOptions, document_, workspaceLookup());
    // The count rises by one, not two: this export has its own ExportWorkspace, which again asks
    // once for both images.
    EXPECT_EQ(lookups, 2);
    // The data URI shows that the image was really read and embedded, so the lookup was not spent
    // on nothing.
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("data:image/png;base64,"), std::string::npos);
}

} // namespace
} // namespace zentik
