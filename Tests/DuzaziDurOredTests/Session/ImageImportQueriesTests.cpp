/*
 * Tests the questions an image import asks of the editor state: which page takes a new node,
 * whether an asset with the same source exists, what asset a file or some bytes become, and which
 * free name a file can get in the workspace's Assets folder. The state helper supplies two pages
 * and one asset, and tests then set the focus or the workspace. File tests use real temporary
 * folders, because the answers depend on what is on disk.
 */
#include "DuzaziDurOred/Session/Rules/ImageImportQueries.hpp"

#include "DesignCommands/CommandErrors.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "Platform/Files.hpp"
#include "Support/ImageHeaderBytes.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;

// Two pages, "page-1" then "page-2", and the asset "hero" embedding three bytes.
EditorState importQueriesState() {
    EditorState state;
    state.view.document = DesignDocument::empty("0.1");
    test_support::addRootPage(state.view.document, test_support::makePage("page-1"));
    test_support::addRootPage(state.view.document, test_support::makePage("page-2"));
    // The id "hero" is taken on purpose, so that a later asset named "Hero" has to look for
    // another one.
    state.view.document.assets.insert(
        ImageAsset{AssetID("hero"), CanonicalText("Hero"), AssetSource::embeddedData({1, 2, 3})});
    return state;
}

TEST(ImageImportQueries, NewNodesGoOnTheActivePageElseOnTheFirstPage) {
    EditorState state = importQueriesState();
    // No page is active yet, so the first root page is used. Setting the focus below moves the
    // answer to the second page.
    EXPECT_EQ(pageForNewNode(state), NodeID("page-1"));
    state.focus.activePageId = NodeID("page-2");
    EXPECT_EQ(pageForNewNode(state), NodeID("page-2"));

    EditorState withoutPages;
    withoutPages.view.document = DesignDocument::empty("0.1");
    try {
        pageForNewNode(withoutPages);
        // Reached just when no error was thrown, which would otherwise let the test pass without a
        // check.
        ADD_FAILURE() << "no error";
    } catch (const CommandError& error) {
        // With no page to name, the error carries the id "page", which does not come from the
        // document.
        EXPECT_EQ(error, CommandError::parentNotFound(NodeID("page")));
    }
}

TEST(ImageImportQueries, TheExistingAssetIsTheFirstOfTheSameSourceByID) {
    EditorState state = importQueriesState();
    const AssetSource shared = AssetSource::localPath(CanonicalText("Assets/logo.png"));
    // "logo-b" goes in before "logo-a", so finding "logo-a" shows that the id decides and not the
    // order of insertion.
    state.view.document.assets.insert(ImageAsset{AssetID("logo-b"), CanonicalText("Second"), shared});
    state.view.document.assets.insert(ImageAsset{AssetID("logo-a"), CanonicalText("First"), shared});

    const std::optional<ImageAsset> found = existingImageAsset(state, shared);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->id, AssetID("logo-a"));
    EXPECT_EQ(existingImageAsset(state, AssetSource::embeddedData({1, 2, 3}))->id, AssetID("hero"));
    // The same text as a remote address is another source.
    EXPECT_EQ(existingImageAsset(state, AssetSource::remoteURL(CanonicalText("Assets/logo.png"))),
              std::nullopt);
}

TEST(ImageImportQueries, EmbeddedBytesTakeAFreeIDTheirPixelSizeAndTheGivenType) {
    const EditorState state = importQueriesState();
    // The header carries a width of 12 and a height of 34, the values expected as the asset's
    // pixel size below.
    const std::vector<std::uint8_t> bytes = test_support::pngHeader(12, 34);

    const ImageAsset asset = embeddedImageAsset(state, bytes, "Hero", std::string("image/png"));
    // The name "Hero" gives the id "hero", which the state already holds, so the next free one is
    // "hero-2". The name itself stays unchanged.
    EXPECT_EQ(asset.id, AssetID("hero-2"));
    EXPECT_EQ(asset.name, CanonicalText("Hero"));
    EXPECT_EQ(asset.source, AssetSource::embeddedData(bytes));
    EXPECT_EQ(asset.mimeType, std::optional<CanonicalText>(CanonicalText("image/png")));
    EXPECT_EQ(asset.pixelSize, std::optional<Size>(Size{12, 34}));

    // Empty bytes still make an asset, with neither a pixel size nor a type. The id is free, so
    // "Blank" becomes "blank" without a number.
    const ImageAsset untyped = embeddedImageAsset(state, {}, "Blank", std::nullopt);
    EXPECT_EQ(untyped.id, AssetID("blank"));
    EXPECT_EQ(untyped.mimeType, std::nullopt);
    EXPECT_EQ(untyped.pixelSize, std::nullopt);
}

TEST(ImageImportQueries, AFileInsideTheWorkspaceIsReferencedAndOneOutsideIsEmbedded) {
    test_support::TemporaryFolder folder;
    const fs::path root = folder.path() / "workspace";
    const std::vector<std::uint8_t> bytes = test_support::pngHeader(5, 7);
    fs::create_directories(root / "Art");
    writeFileAtomically(root / "Art" / "Logo.png", bytes);
    // The same bytes are stored inside and outside the workspace, so the different sources below
    // can come from the location alone.
    writeFileAtomically(folder.path() / "Logo.png", bytes);
    EditorState state = importQueriesState();
    state.connection.workspace = ZentikWorkspace(root);

    const ImageAsset inside = imageAsset(state, root / "Art" / "Logo.png");
    EXPECT_EQ(inside.id, AssetID("logo"));
    EXPECT_EQ(inside.name, CanonicalText("Logo"));
    // The stored path is relative to the workspace root and keeps its case, while the id is
    // lower-cased and drops the extension.
    EXPECT_EQ(inside.source, AssetSource::localPath(CanonicalText("Art/Logo.png")));
    EXPECT_EQ(inside.mimeType, std::optional<CanonicalText>(CanonicalText("image/png")));
    EXPECT_EQ(inside.pixelSize, std::optional<Size>(Size{5, 7}));

    const ImageAsset outside = imageAsset(state, folder.path() / "Logo.png");
    EXPECT_EQ(outside.source, AssetSource::embeddedData(bytes));
    EXPECT_EQ(outside.pixelSize, std::optional<Size>(Size{5, 7}));

    // Without a workspace there is no root to be relative to, so the very file that was referenced
    // before is now embedded.
    state.connection.workspace.reset();
    EXPECT_EQ(imageAsset(state, root / "Art" / "Logo.png").source, AssetSource::embeddedData(bytes));
}

// The workspace's first and second free places for a stem, the first taken by a file before the second is
// asked for.
std::pair<fs::path, fs::path> importingTwoFreePlaces(const fs::path& root, const std::string& stem,
                                                     const std::string& extension) {
    EditorState state;
    state.connection.workspace = ZentikWorkspace(root);
    const fs::path first = freeAssetsPlace(state, stem, extension);
    // The search looks at the disk, so the first place has to be filled before asking again.
    // Otherwise both calls would give the same path.
    writeFileAtomically(root / first, std::string_view("taken"));
    return {first, freeAssetsPlace(state, stem, extension)};
}

TEST(FreeAssetsPlaceTest, LongNamesLoseWholeCharactersToFitKeepingExtensionAndNumber) {
    const std::string replacement = "\xEF\xBF\xBD"; // a Latin-1 byte read as UTF-8 becomes U+FFFD
    const auto repeated = [](const std::string& piece, std::size_t count) {
        std::string text;
        for (std::size_t index = 0; index < count; ++index) {
            text += piece;
        }
        return text;
    };
    struct Row {
        const char* name;
        std::string stem;
        std::string extension;
        std::string first;
        std::string second;
    };
    // File names may take 255 bytes. 251 letters and ".png" just fit, while "-2.png" needs six
    // bytes and leaves 249. A replacement character takes three bytes: 83 of them make 249, or 253
    // with ".png", and one more would make 256. The cut falls between characters, so the first
    // name stays two bytes short of the limit.
    const Row rows[] = {
        {"251 ASCII characters", std::string(251, 'a'), "png", std::string(251, 'a') + ".png",
         std::string(249, 'a') + "-2.png"},
        {"Latin-1 name grown past 255 bytes", repeated(replacement, 100), "png",
         repeated(replacement, 83) + ".png", repeated(replacement, 83) + "-2.png"},
        {"no extension", std::string(300, 'b'), "", std::string(255, 'b'), std::string(253, 'b') + "-2"},
        {"short name", "logo", "jpg", "logo.jpg", "logo-2.jpg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test_support::TemporaryFolder folder;
        // The Assets folder is made beforehand, because the helper writes the first file straight
        // into it.
        fs::create_directories(folder.path() / "Assets");
        const auto [first, second] = importingTwoFreePlaces(folder.path(), row.stem, row.extension);
        EXPECT_EQ(first, fs::path("Assets") / row.first);
        EXPECT_EQ(second, fs::path("Assets") / row.second);
        // The size of the native path text counts bytes, not characters, which is what the limit
        // is about.
        EXPECT_LE(second.filename().native().size(), 255U);
        EXPECT_TRUE(fs::is_regular_file(folder.path() / first));
    }
}

TEST(FreeAssetsPlaceTest, AFailureOtherThanATakenNameEndsTheSearch) {
    test_support::TemporaryFolder folder;
    // A link to itself: every look inside fails with "too many levels of symbolic links".
    fs::create_symlink("Assets", folder.path() / "Assets");
    EditorState state;
    state.connection.workspace = ZentikWorkspace(folder.path());
    std::optional<FileError> failure;
    try {
        // The search must tell a taken name from a failed look. If it took this failure for a
        // taken name, it would go on to "hero-2.png" and beyond, with the same failure for each.
        freeAssetsPlace(state, "hero", "png");
    } catch (const FileError& error) {
        failure = error;
    }
    // Asserted before the text is read, because the optional stays empty when nothing was thrown.
    ASSERT_TRUE(failure.has_value());
    // The path in the message is the first candidate, without a number, which shows that the
    // search stopped at once. The ending is the system's own text for the error.
    EXPECT_EQ(std::string(failure->what()), "Could not write '" +
                                                (folder.path() / "Assets/hero.png").native() +
                                                "': Too many levels of symbolic links");
}

} // namespace
} // namespace zentik
