/*
 * Checks what the SVG writer puts in an image element's href for each kind of asset source, and
 * when a local file is embedded as Base64. The fixture builds a workspace on disk with one photo
 * and a file next to it that must stay unread. Tests add assets to the shared document_, then
 * either compare a whole element with imageLine() or take just the reference with href(). An asset
 * has to be in document_ before the command naming it is written, since the writer looks it up by
 * id.
 */
#include "DesignExporting/SVGEscaping.hpp"
#include "DesignExporting/SVGWriter.hpp"
#include "DesignExporting/WorkspaceFiles.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace zentik {
namespace {

namespace fs = std::filesystem;

// Bytes whose standard Base64 is "/9j/4A==".
const std::string photoBytes = "\xFF\xD8\xFF\xE0";
// The type in the data URL does not come from these bytes: the same content is written as jpeg,
// png or gif depending on the file name or the asset's stored type.
const std::string photoBase64 = "/9j/4A==";

// The id, frame and opacity here are spelled out again in imageLine(), so the two must be changed
// together.
RenderImage imageCommand(const std::string& assetId, ImageContentMode mode = ImageContentMode::fit) {
    return RenderImage{NodeID("img"), AssetID(assetId), Rect{1, 2, 30, 40}, mode, ImageTransform{0, 0, 1}, 1};
}

std::string imageLine(const std::string& href, const char* aspect = "xMidYMid meet") {
    return "<image id=\"img\" href=\"" + href +
           "\" x=\"1\" y=\"2\" width=\"30\" height=\"40\" opacity=\"1\" " + "preserveAspectRatio=\"" +
           aspect + "\"/>";
}

// A workspace "ws" inside a temporary folder, with a secret file beside it (outside the workspace).
class SVGImages : public testing::Test {
  protected:
    // Runs before each test, so every test starts with a fresh folder and an empty document. The
    // extension is in capitals, which makes the type lookup depend on lower-casing it.
    void SetUp() override {
        fs::create_directories(workspace() / "Assets");
        test_support::writeTextFile(workspace() / "Assets" / "photo.JPG", photoBytes);
        test_support::writeTextFile(folder_.path() / "secret", "top secret");
        document_ = DesignDocument::empty("0.1");
    }

    fs::path workspace() const { return folder_.path() / "ws"; }
    fs::path outside() const { return folder_.path() / "secret"; }

    void addLocalAsset(const std::string& id, const std::string& path,
                       std::optional<CanonicalText> mime = std::nullopt) {
        document_.assets.insert(
            ImageAsset{AssetID(id), "image", AssetSource::localPath(path), std::move(mime)});
    }

    // Returns the reference still escaped, or nullopt when no element is written. Leaving root out
    // means the fixture's workspace, so a test that needs no root at all calls svgElement
    // directly.
    std::optional<std::string> href(const std::string& assetId, bool embed = true,
                                    std::optional<fs::path> root = std::nullopt) {
        const std::optional<std::string> line =
            svgElement(imageCommand(assetId), document_, root ? root : std::optional(workspace()), embed);
        if (!line) {
            return std::nullopt;
        }
        // Skips the 6 characters of the attribute's opening. The next quote ends the value,
        // because quotes inside it are written as &quot;.
        const std::size_t start = line->find("href=\"") + 6;
        return line->substr(start, line->find('"', start) - start);
    }

    test_support::TemporaryFolder folder_;
    DesignDocument document_;
};

// A remote address and a referenced name are written even though embedding is on, with only the
// XML escaping applied. Embedded data and an unknown id give no element at all, rather than one
// with an empty reference.
TEST_F(SVGImages, StoredReferencesAreWrittenAsTheyAre) {
    document_.assets.insert(
        ImageAsset{AssetID("remote"), "r", AssetSource::remoteURL("https://example.com/a.png?x=1&y=2")});
    document_.assets.insert(
        ImageAsset{AssetID("referenced"), "r", AssetSource::referencedAsset("Brand/Logo")});
    document_.assets.insert(ImageAsset{AssetID("embedded"), "e", AssetSource::embeddedData({1, 2, 3})});

    EXPECT_EQ(svgElement(imageCommand("remote"), document_, workspace(), true),
              imageLine("https://example.com/a.png?x=1&amp;y=2"));
    EXPECT_EQ(href("referenced"), "Brand/Logo");
    EXPECT_EQ(svgElement(imageCommand("embedded"), document_, workspace(), true), std::nullopt);
    EXPECT_EQ(svgElement(imageCommand("unknown"), document_, workspace(), true), std::nullopt);
}

// A type stored with the asset wins over the file's extension, as the gif row shows. A leading
// slash counts from the workspace and not from the file system's root, and dots that stay inside
// are resolved.
TEST_F(SVGImages, ALocalFileIsEmbeddedWithItsTypeWhenAsked) {
    addLocalAsset("photo", "Assets/photo.JPG");
    addLocalAsset("gif", "Assets/photo.JPG", CanonicalText("image/gif"));
    addLocalAsset("rooted", "/Assets/photo.JPG");
    addLocalAsset("dotted", "./Assets/../Assets/photo.JPG");

    EXPECT_EQ(svgElement(imageCommand("photo"), document_, workspace(), true),
              imageLine("data:image/jpeg;base64," + photoBase64));
    EXPECT_EQ(href("gif"), "data:image/gif;base64," + photoBase64);
    EXPECT_EQ(href("rooted"), "data:image/jpeg;base64," + photoBase64);
    EXPECT_EQ(href("dotted"), "data:image/jpeg;base64," + photoBase64);

    // Without embedding, or without a workspace to read from, the stored path is written
    // unchanged.
    EXPECT_EQ(href("photo", false), "Assets/photo.JPG");
    EXPECT_EQ(svgElement(imageCommand("photo"), document_, std::nullopt, true),
              imageLine("Assets/photo.JPG"));
}

// A workspace reached through a symbolic link, and a link that stays inside it, still embed.
TEST_F(SVGImages, LinksInsideTheWorkspaceAreFollowed) {
    // A relative link target is resolved from the link's own folder, so this points to
    // Assets/photo.JPG. The type follows the link's name, which is why the JPEG bytes come out as
    // image/png.
    fs::create_symlink("photo.JPG", workspace() / "Assets" / "alias.png");
    fs::create_directory_symlink(workspace(), folder_.path() / "ws-link");
    addLocalAsset("alias", "Assets/alias.png");
    addLocalAsset("photo", "Assets/photo.JPG");

    EXPECT_EQ(href("alias"), "data:image/png;base64," + photoBase64);
    EXPECT_EQ(href("photo", true, folder_.path() / "ws-link"), "data:image/jpeg;base64," + photoBase64);
}

// Nothing outside the workspace, and nothing but a regular file of at most 64 MiB, is ever read; such paths
// are written as stored, without waiting.
TEST_F(SVGImages, PathsThatCannotBeReadSafelyAreWrittenAsStored) {
    const fs::path assets = workspace() / "Assets";
    fs::create_symlink(outside(), assets / "escape.png");
    fs::create_directory_symlink(folder_.path(), assets / "up");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // A reader that opened it in the plain way would hang the test.
    ASSERT_EQ(mkfifo((assets / "pipe.png").c_str(), 0600), 0);
    { std::ofstream sparse(assets / "huge.png", std::ios::binary); }
    // Resizing an empty file sets its length without writing 65 MiB of content; it is 1 MiB over
    // the limit.
    fs::resize_file(assets / "huge.png", std::uintmax_t{65} * 1024 * 1024);
    test_support::writeTextFile(assets / "limit.png", "");
    fs::resize_file(assets / "limit.png", maximumWorkspaceFileBytes);

    // The last row needs its explicit length of 33. Without it the string would end at the null
    // character and become the valid path Assets/photo.JPG, which would be embedded.
    const std::string rows[] = {
        "../secret",
        "Assets/../../secret",
        outside().native(),
        "Assets/escape.png",
        "Assets/up/secret",
        "Assets/pipe.png",
        "Assets/huge.png",
        "Assets/missing.png",
        "Assets",
        "",
        std::string("Assets/photo.JPG\0/../../../secret", 33),
    };
    const auto started = std::chrono::steady_clock::now();
    for (const std::string& path : rows) {
        // The same id is added for every row, so the checks hold only if a later insert replaces
        // the earlier asset.
        addLocalAsset("asset", path);
        EXPECT_EQ(href("asset"), svgEscaped(path)) << path;
        // Asks the reader itself too, so a path is shown to be refused there and not just hidden
        // by the writer's fallback.
        EXPECT_EQ(readWorkspaceFile(workspace(), path).has_value(), false) << path;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

    // The limit itself is still read.
    const std::optional<WorkspaceFile> atLimit = readWorkspaceFile(workspace(), "Assets/limit.png");
    ASSERT_TRUE(atLimit.has_value());
    EXPECT_EQ(atLimit->bytes.size(), maximumWorkspaceFileBytes);
    EXPECT_EQ(atLimit->path, workspace() / "Assets" / "limit.png");
}

// Fit is written as meet, fill as slice and stretch as none. The transform has no counterpart in
// the element, so a panned and zoomed image gives the same line as an untouched one.
TEST_F(SVGImages, ContentModeSetsTheAspectRuleAndPanAndZoomChangeNothing) {
    document_.assets.insert(ImageAsset{AssetID("remote"), "r", AssetSource::remoteURL("u")});
    EXPECT_EQ(svgElement(imageCommand("remote", ImageContentMode::fill), document_, std::nullopt, false),
              imageLine("u", "xMidYMid slice"));
    EXPECT_EQ(svgElement(imageCommand("remote", ImageContentMode::stretch), document_, std::nullopt, false),
              imageLine("u", "none"));

    RenderImage panned = imageCommand("remote");
    panned.transform = ImageTransform{15, -8, 3};
    EXPECT_EQ(svgElement(panned, document_, std::nullopt, false), imageLine("u"));
}

} // namespace
} // namespace zentik
