/*
 * Checks how images and text enter a document from files, workspace paths, pasted bytes and pasted
 * text. With a workspace open, outside files and pasted bytes are written into its Assets folder
 * and the asset holds a relative path; without one, the bytes are embedded in the asset. Files are
 * written before the document changes, so a failed or undone import leaves its file behind. The
 * selection decides whether a selected image node gets the asset or a new node is placed on a
 * page. Tests run on a session with or without a workspace and compare errors, files, assets,
 * nodes and undo labels.
 */
#include "DesignCommands/CommandErrors.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionTestAccess.hpp"
#include "Support/ImageHeaderBytes.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace zentik {
namespace {

namespace fs = std::filesystem;
using Access = EditorSessionTestAccess;

// The error `action` throws, none when it throws nothing; any other exception fails the test.
template <class Failure> std::optional<Failure> importingFailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        // Returned as a copy, so the caller can compare the error after the handler has ended. An
        // exception derived from Failure is caught too and cut down to its Failure part.
        return failure;
    }
    return std::nullopt;
}

// Creates the parent folders first, so a test can name a file in a folder that does not exist yet.
// Folders already present are left as they are, which lets several files go into one folder.
void importingWrite(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    writeFileAtomically(file, bytes);
}

// Page "page-1" (freeform) holding rectangle "rect" and image node "photo" that shows asset "old"; page
// "page-2" is a column.
DesignDocument importingDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    DesignNode column = test_support::makePage("page-2");
    // The one difference between the two pages; pasted text is positioned differently in a column.
    column.authored.layout.direction = LayoutDirection::column;
    test_support::addRootPage(document, column);
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("rect", NodeType::rect));
    DesignNode photo = test_support::makeNode("photo", NodeType::image);
    photo.authored.imageAssetId = AssetID("old");
    test_support::attach(document, NodeID("page-1"), photo);
    // The one asset at the start, which the asset counts in the tests include. It has neither a
    // MIME type nor a pixel size.
    document.assets.insert(ImageAsset{AssetID("old"), "Old", AssetSource::embeddedData({1, 2, 3})});
    return document;
}

// Offers the same document in two settings: workspaceSession saves it as a project file and opens
// it from there, while looseSession loads it with no folder behind it. Outside images go into a
// sibling folder in the sandbox, so importing them into a workspace has to copy them.
class EditorSessionImageImportTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // The document open in workspace "ws" (its project file "design.zentik").
    std::unique_ptr<EditorSession> workspaceSession(const DesignDocument& document = importingDocument()) {
        // Kept in the fixture so that a test can check files below the workspace root after the
        // session has worked on them.
        root_ = workspaceHolding("ws", test_support::projectOf(document), "design.zentik");
        std::unique_ptr<EditorSession> session = openedIn(makeSession(), root_);
        EXPECT_TRUE(session->workspace().has_value());
        return session;
    }
    // The document without a workspace.
    std::unique_ptr<EditorSession> looseSession(const DesignDocument& document = importingDocument()) {
        std::unique_ptr<EditorSession> session = makeSession();
        session->load(test_support::projectOf(document));
        return session;
    }
    // A PNG header of the given size outside the workspace.
    fs::path outsideImage(const std::string& name, std::uint32_t width = 2000, std::uint32_t height = 1000) {
        const fs::path file = sandbox_.path() / "outside" / name;
        // The bytes are a PNG header whatever extension the name has. That lets a test tell what
        // is read from the content from what is taken from the name.
        importingWrite(file, test_support::pngHeader(width, height));
        return file;
    }
    static std::vector<NodeID> selected(const EditorSession& session) {
        return session.selection().selectedNodeIds();
    }

    // Set by workspaceSession. It stays empty in a test that uses a loose session, so paths must
    // not be built from it there.
    fs::path root_;
};

TEST_F(EditorSessionImageImportTest, AnOutsideFileIsCopiedIntoAssetsKeepingItsNameAndPlacedAsANewNode) {
    std::unique_ptr<EditorSession> session = workspaceSession();
    const fs::path source = outsideImage("Hero Shot.PNG");
    // The import has to create the folder itself, which this check makes certain.
    ASSERT_FALSE(fs::exists(root_ / "Assets"));

    const ImageAsset asset = session->importImageFile(source);

    // The id is a slug of the file name, while the name and the stored path keep its capitals, its
    // space and the upper-case extension. The size comes from the image header.
    EXPECT_EQ(asset,
              (ImageAsset{AssetID("hero-shot"), "Hero Shot", AssetSource::localPath("Assets/Hero Shot.PNG"),
                          CanonicalText("image/png"), Size{2000, 1000}}));
    EXPECT_EQ(readFileBytes(root_ / "Assets" / "Hero Shot.PNG", 1 << 20),
              test_support::pngHeader(2000, 1000));
    EXPECT_EQ(session->document().assets.find(AssetID("hero-shot")) != nullptr, true);
    EXPECT_EQ(Access::undoLabel(*session), "Import image");
    // The files tab shows the copy at once.
    const auto assetsFolder =
        std::find_if(session->workspaceFiles().begin(), session->workspaceFiles().end(),
                     [](const ZentikWorkspaceFileItem& item) { return item.name == "Assets"; });
    ASSERT_NE(assetsFolder, session->workspaceFiles().end());
    // Asserted, not just expected, because the next line reads the first child.
    ASSERT_EQ(assetsFolder->children.size(), 1U);
    EXPECT_EQ(assetsFolder->children.front().relativePath, "Assets/Hero Shot.PNG");

    const DesignNode* node = session->document().find(NodeID("hero-shot"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->type, NodeType::image);
    EXPECT_EQ(node->name, "Hero Shot");
    EXPECT_EQ(node->parentId, NodeID("page-1"));
    // The new node goes behind the existing children rect and photo.
    EXPECT_EQ(session->document().find(NodeID("page-1"))->children.back(), NodeID("hero-shot"));
    const LayoutProperties& layout = node->authored.layout;
    EXPECT_EQ(layout.x, 80);
    EXPECT_EQ(layout.y, 80);
    // The 2000 by 1000 image is scaled down in proportion: 420 is 0.21 of 2000, and 0.21 of 1000
    // gives the height 210.
    EXPECT_EQ(layout.width, Dimension::fixed(420));
    EXPECT_EQ(layout.height, Dimension::fixed(210));
    EXPECT_EQ(layout.positioning, PositioningMode::absolute);
    EXPECT_EQ(layout.direction, LayoutDirection::freeform);
    EXPECT_EQ(layout.constraints, LayoutConstraints{});
    EXPECT_EQ(node->authored.style, StyleProperties{});
    EXPECT_EQ(node->authored.imageAssetId, AssetID("hero-shot"));
    EXPECT_EQ(node->authored.imageContentMode, ImageContentMode::fit);
    EXPECT_EQ(node->authored.text, std::nullopt);
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("hero-shot")});

    // The same file again. Its name is taken in Assets, so a number goes in front of the
    // extension, and the earlier copy is not reused although the bytes are equal.
    const ImageAsset again = session->importImageFile(source);
    EXPECT_EQ(again.id, AssetID("hero-shot-2"));
    EXPECT_EQ(again.name, CanonicalText("Hero Shot-2"));
    EXPECT_EQ(again.source, AssetSource::localPath("Assets/Hero Shot-2.PNG"));
    EXPECT_TRUE(fs::is_regular_file(root_ / "Assets" / "Hero Shot-2.PNG"));
    // The new image node is still selected, so its image is replaced.
    EXPECT_EQ(session->document().find(NodeID("hero-shot"))->authored.imageAssetId, AssetID("hero-shot-2"));
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("hero-shot")});

    // Undo takes the asset out of the document; the copied file stays.
    session->undo();
    EXPECT_EQ(session->document().assets.find(AssetID("hero-shot-2")), nullptr);
    EXPECT_TRUE(fs::is_regular_file(root_ / "Assets" / "Hero Shot-2.PNG"));
}

// A replaced character keeps its place in the name instead of being dropped. Some of these names
// are not valid UTF-8, so the test needs a file system that accepts arbitrary bytes in names.
TEST_F(EditorSessionImageImportTest, ControlCharactersInACopiedNameAreReplacedLikeInvalidBytes) {
    std::unique_ptr<EditorSession> session = workspaceSession();
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Row {
        std::string name;
        std::string copied;
    };
    // One character gives one replacement, however many bytes it has: the pair C2 85 is the single
    // control character U+0085. From an escape sequence only the escape byte goes, so its
    // printable rest [31m stays in the name.
    const std::vector<Row> rows = {
        {"Hero\nShot.png", "Hero" + replacement + "Shot.png"},
        {"\rtab\there.png", replacement + "tab" + replacement + "here.png"},
        {"bell\x07\x1B[31m.png", "bell" + replacement + replacement + "[31m.png"},
        {"del\x7F next\xC2\x85 c1\xC2\x9F.png",
         "del" + replacement + " next" + replacement + " c1" + replacement + ".png"},
        {"bad\xFF.png", "bad" + replacement + ".png"},
        // Other characters stay as they are, U+00A0 and U+2028 included.
        {"Caf\xC3\xA9\xC2\xA0\xE2\x80\xA8 Logo.png", "Caf\xC3\xA9\xC2\xA0\xE2\x80\xA8 Logo.png"},
    };
    // The rows share a session, so copies pile up in Assets. The copied names differ, which is why
    // none of them gets a number.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.copied);
        const ImageAsset asset = session->importImageFile(outsideImage(row.name));
        EXPECT_EQ(asset.source, AssetSource::localPath("Assets/" + row.copied));
        EXPECT_TRUE(fs::is_regular_file(root_ / "Assets" / row.copied));
    }
    // A pasted image's name becomes a slug, which keeps letters and digits only.
    const ImageAsset pasted =
        session->importImageData(test_support::pngHeader(5, 5), "Hero\nShot\x07", std::nullopt);
    // The line break becomes a hyphen and the trailing control character vanishes. The name is
    // still free, since the first row's copy has a replacement character and capitals in it.
    EXPECT_EQ(pasted.source, AssetSource::localPath("Assets/hero-shot.png"));
}

TEST_F(EditorSessionImageImportTest, AWorkspaceFileIsReferencedAndAnAssetOfTheSameSourceIsReused) {
    DesignDocument document = importingDocument();
    // Two assets share the source; the one with the smaller id is reused.
    document.assets.insert(ImageAsset{AssetID("logo-b"), "B", AssetSource::localPath("Assets/logo.png")});
    // Inserted after logo-b, so choosing logo-a cannot come from the order of insertion.
    document.assets.insert(ImageAsset{AssetID("logo-a"), "A", AssetSource::localPath("Assets/logo.png")});
    std::unique_ptr<EditorSession> session = workspaceSession(document);
    // Both files are written after the session was opened, so the imports must find them on disk
    // without a new opening of the workspace.
    importingWrite(root_ / "Assets" / "logo.png", test_support::pngHeader(50, 30));
    importingWrite(root_ / "Assets" / "new.png", test_support::pngHeader(300, 200));

    const ImageAsset reused = session->importWorkspaceImage("Assets/logo.png");
    EXPECT_EQ(reused.id, AssetID("logo-a"));
    // The assets old, logo-a and logo-b: reusing one adds none. The undo label below differs from
    // that of a real import for the same reason.
    EXPECT_EQ(session->document().assets.size(), 3U);
    EXPECT_EQ(Access::undoLabel(*session), "Use image asset");
    // The new node takes its id from the name of the reused asset, A, and not from the file name
    // logo.
    const DesignNode* node = session->document().find(NodeID("a"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->authored.imageAssetId, AssetID("logo-a"));
    EXPECT_EQ(node->authored.layout.width, Dimension::fixed(320)); // the stored asset has no pixel size

    // A leading slash is taken as the workspace root, and the stored path has none.
    const ImageAsset referenced = session->importWorkspaceImage("/Assets/new.png");
    EXPECT_EQ(referenced.source, AssetSource::localPath("Assets/new.png"));
    EXPECT_EQ(referenced.pixelSize, (Size{300, 200}));
    EXPECT_EQ(Access::undoLabel(*session), "Import image");
    // The file is already in the workspace, so it is referenced where it lies and no numbered copy
    // appears.
    EXPECT_FALSE(fs::exists(root_ / "Assets" / "new-2.png"));
}

TEST_F(EditorSessionImageImportTest, BadPathsFailWithTheWorkspaceErrorAndChangeNothing) {
    std::unique_ptr<EditorSession> session = workspaceSession();
    // Gives the test a selection that a failed import could disturb.
    session->select(NodeID("rect"));
    // Valid PNG header bytes under a refused extension: the content does not make up for the name.
    importingWrite(root_ / "photo.bmp", test_support::pngHeader(5, 5));
    const fs::path fifo = root_ / "x.png";
    // Opening a FIFO for reading normally blocks until a writer appears, so an import has to
    // recognise the file type before it reads. The .png extension gets this one past a check of
    // the name.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path outsideFifo = sandbox_.path() / "pipe.png";
    ASSERT_EQ(::mkfifo(outsideFifo.c_str(), 0600), 0);
    fs::create_directories(root_ / "folder.png");

    struct Row {
        const char* name;
        std::function<void()> action;
        ZentikWorkspaceError failure;
        std::string text;
    };
    // The paths in the errors are joined to the root but not normalised, so ../x.png keeps its
    // dots. For /etc/x.png the slash has to go before joining, because the path operator / drops
    // the left side when the right side is absolute.
    const Row rows[] = {
        {"leaves the workspace", [&] { session->importWorkspaceImage("../x.png"); },
         ZentikWorkspaceError::documentOutsideWorkspace(root_ / "../x.png"),
         "Document '" + (root_ / "../x.png").native() + "' is outside the active workspace."},
        {"absolute path joined under the root", [&] { session->importWorkspaceImage("/etc/x.png"); },
         ZentikWorkspaceError::unsupportedImage(root_ / "etc/x.png"),
         "File 'x.png' is not a supported image."},
        {"unsupported extension", [&] { session->importWorkspaceImage("photo.bmp"); },
         ZentikWorkspaceError::unsupportedImage(root_ / "photo.bmp"),
         "File 'photo.bmp' is not a supported image."},
        {"FIFO in the workspace", [&] { session->importWorkspaceImage("x.png"); },
         ZentikWorkspaceError::unsupportedImage(fifo), "File 'x.png' is not a supported image."},
        {"FIFO outside", [&] { session->importImageFile(outsideFifo); },
         ZentikWorkspaceError::unsupportedImage(outsideFifo), "File 'pipe.png' is not a supported image."},
        {"folder", [&] { session->importImageFile(root_ / "folder.png"); },
         ZentikWorkspaceError::unsupportedImage(root_ / "folder.png"),
         "File 'folder.png' is not a supported image."},
    };
    const DesignDocument before = session->document();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<ZentikWorkspaceError> failure =
            importingFailureOf<ZentikWorkspaceError>(row.action);
        // Stops before the optional is dereferenced when an action threw nothing.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, row.failure);
        EXPECT_EQ(std::string(failure->what()), row.text);
    }
    EXPECT_EQ(session->document(), before);
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("rect")});
    // No folder was created either, so the paths are refused before anything is prepared for a
    // copy.
    EXPECT_FALSE(fs::exists(root_ / "Assets"));
}

TEST_F(EditorSessionImageImportTest, WithoutAWorkspaceFilesAreEmbeddedAndWorkspacePathsRefused) {
    std::unique_ptr<EditorSession> session = looseSession();
    const fs::path source = outsideImage("Banner.jpeg", 50, 30);

    const ImageAsset asset = session->importImageFile(source);
    // The file holds a PNG header under the name Banner.jpeg. The expected image/jpeg therefore
    // follows the extension, while the size 50 by 30 is read from the bytes.
    EXPECT_EQ(asset, (ImageAsset{AssetID("banner"), "Banner",
                                 AssetSource::embeddedData(test_support::pngHeader(50, 30)),
                                 CanonicalText("image/jpeg"), Size{50, 30}}));
    const DesignNode* node = session->document().find(NodeID("banner"));
    ASSERT_NE(node, nullptr);
    // Small images are enlarged, and not in proportion: a width of 80 would give 50 by 30 a height
    // of 48, but 60 is expected.
    EXPECT_EQ(node->authored.layout.width, Dimension::fixed(80));
    EXPECT_EQ(node->authored.layout.height, Dimension::fixed(60));

    const std::optional<ZentikWorkspaceError> failure =
        importingFailureOf<ZentikWorkspaceError>([&] { session->importWorkspaceImage("Assets/x.png"); });
    // A workspace path has no root to be resolved against here, so the call is refused before the
    // path itself matters.
    EXPECT_EQ(failure, ZentikWorkspaceError::activeDocumentMissing());
}

TEST_F(EditorSessionImageImportTest, AFileTooLargeToEmbedFailsWithTheReadError) {
    std::unique_ptr<EditorSession> session = looseSession();
    const fs::path huge = sandbox_.path() / "huge.png";
    importingWrite(huge, test_support::pngHeader(10, 10));
    // One byte more than 256 MiB, or 268,435,457 bytes. The file is written first because
    // resize_file needs an existing one.
    fs::resize_file(huge, std::uintmax_t{256} * 1024 * 1024 + 1); // sparse: takes no room on disk
    // The error of the file layer comes through unchanged, not turned into a workspace error as
    // for an unsupported image.
    const std::optional<FileError> failure =
        importingFailureOf<FileError>([&] { session->importImageFile(huge); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->errorCase(), FileErrorKind::tooLarge);
    EXPECT_TRUE(session->document().assets.find(AssetID("huge")) == nullptr);
}

TEST_F(EditorSessionImageImportTest, SVGFilesGetNoPixelSize) {
    std::unique_ptr<EditorSession> session = looseSession();
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"/>";
    const fs::path file = sandbox_.path() / "mark.svg";
    writeFileAtomically(file, svg);
    const ImageAsset asset = session->importImageFile(file);
    // The markup gives a width of 40 and a height of 30, but these are not used. The node gets the
    // width 320, as other images without a known size do.
    EXPECT_EQ(asset.pixelSize, std::nullopt);
    EXPECT_EQ(asset.mimeType, CanonicalText("image/svg+xml"));
    EXPECT_EQ(session->document().find(NodeID("mark"))->authored.layout.width, Dimension::fixed(320));
}

// Three imports of the same file under different selections. An image node is given the asset,
// while an empty selection or a rectangle leads to a new node, so the target page matters in those
// two cases.
TEST_F(EditorSessionImageImportTest, TheSelectionDecidesBetweenReplacingAndCreating) {
    std::unique_ptr<EditorSession> session = looseSession();
    const fs::path source = outsideImage("hero.png", 300, 200);

    session->select(NodeID("photo"));
    // Counted before the import to show that replacing an image adds no node.
    const std::size_t nodeCount = session->document().nodesById.size();
    const ImageAsset replacing = session->importImageFile(source);
    EXPECT_EQ(session->document().find(NodeID("photo"))->authored.imageAssetId, replacing.id);
    EXPECT_EQ(session->document().nodesById.size(), nodeCount);
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("photo")});
    EXPECT_EQ(Access::undoLabel(*session), "Import image");

    // Nothing selected and no active page: the first page takes the node.
    session->select(std::optional<NodeID>());
    // Cleared after the select, because a select can set the active page itself.
    Access::setActivePageId(*session, std::nullopt);
    session->importImageFile(source);
    EXPECT_EQ(session->document().find(NodeID("hero"))->parentId, NodeID("page-1"));
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("hero")});

    // A rectangle selected: the new node goes to the active page, which stays active although the
    // rectangle lies on another page.
    session->select(NodeID("rect"));
    // Selecting rect makes its own page active, so page-2 has to be set afterwards. The other way
    // round, the node would land on page-1.
    Access::setActivePageId(*session, NodeID("page-2"));
    session->importImageFile(source);
    // The id hero is taken by the node of the second import, so this one is numbered.
    const DesignNode* created = session->document().find(NodeID("hero-2"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->parentId, NodeID("page-2"));
    // A size of 300 by 200 is taken over unscaled, between the enlarged 50 by 30 and the reduced
    // 2000 by 1000.
    EXPECT_EQ(created->authored.layout.width, Dimension::fixed(300));
    EXPECT_EQ(created->authored.layout.height, Dimension::fixed(200));
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("hero-2")});
    EXPECT_EQ(session->activePageId(), NodeID("page-2"));
    // The embedded bytes equal those of the first import, so its asset is reused and this step
    // adds a node alone.
    EXPECT_EQ(Access::undoLabel(*session), "Use image asset");
}
TEST_F(EditorSessionImageImportTest, WithoutAPageTheParentIsMissingAndTheSelectionStays) {
    std::unique_ptr<EditorSession> session = looseSession(DesignDocument::empty("0.1"));
    const fs::path source = outsideImage("hero.png");
    // The three ways in share one failure. The pasted bytes are not a real image, which does not
    // matter because the missing page is reported.
    const std::vector<std::function<void()>> actions = {
        [&] { session->importImageFile(source); },
        [&] {
            session->importImageData({1, 2}, "clip", "image/png");
        },
        [&] { session->pasteText("hello"); },
    };
    // The actions run on one session, so the checks after the loop cover whatever any of them
    // could have left behind.
    for (const auto& action : actions) {
        const std::optional<CommandError> failure = importingFailureOf<CommandError>(action);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, CommandError::parentNotFound(NodeID("page")));
        EXPECT_EQ(std::string(failure->what()), "Parent 'page' does not exist.");
    }
    // The asset is not left behind without its node: when no parent is found, neither enters the
    // document and there is no step to undo.
    EXPECT_TRUE(session->document().assets.imagesById().empty());
    EXPECT_TRUE(selected(*session).empty());
    EXPECT_FALSE(session->canUndo());
}

// The file is written before the document is changed, and the failing change does not remove it.
// This holds for a copied file as well as for pasted bytes.
TEST_F(EditorSessionImageImportTest, ACopiedFileStaysWhenTheImportFails) {
    std::unique_ptr<EditorSession> session = workspaceSession(DesignDocument::empty("0.1"));
    const fs::path source = outsideImage("hero.png");
    EXPECT_TRUE(importingFailureOf<CommandError>([&] { session->importImageFile(source); }).has_value());
    EXPECT_TRUE(fs::is_regular_file(root_ / "Assets" / "hero.png"));
    EXPECT_TRUE(importingFailureOf<CommandError>([&] {
                    session->importImageData({7}, "clip", "image/png");
                }).has_value());
    EXPECT_TRUE(fs::is_regular_file(root_ / "Assets" / "clip.png"));
    // The files exist, but no asset refers to them.
    EXPECT_TRUE(session->document().assets.imagesById().empty());
}

TEST_F(EditorSessionImageImportTest, PastedBytesAreWrittenIntoAssetsUnderTheSlugOfTheirName) {
    std::unique_ptr<EditorSession> session = workspaceSession();
    const std::vector<std::uint8_t> jpeg = test_support::jpegHeader(64, 48, false);

    // A blank name falls back to pasted-image, and the type image/jpeg gives the extension .jpg.
    // In a workspace the asset is named after the written file, not Pasted Image as when embedded.
    const ImageAsset pasted = session->importImageData(jpeg, "  ", "image/jpeg");
    EXPECT_EQ(pasted, (ImageAsset{AssetID("pasted-image"), "pasted-image",
                                  AssetSource::localPath("Assets/pasted-image.jpg"),
                                  CanonicalText("image/jpeg"), Size{64, 48}}));
    EXPECT_EQ(readFileBytes(root_ / "Assets" / "pasted-image.jpg", 1 << 20), jpeg);
    EXPECT_EQ(Access::undoLabel(*session), "Paste image");
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("pasted-image")});

    // Anything at a destination takes it, a folder too; an unknown type is written as PNG.
    fs::create_directories(root_ / "Assets" / "pasted-image.png");
    // The earlier pasted-image.jpg does not take this name, since its extension differs; the
    // folder does, hence the number 2. The asset records image/png, the type the file was written
    // as, and not the given image/bmp.
    const ImageAsset bitmap = session->importImageData(test_support::pngHeader(5, 5), "", "image/bmp");
    EXPECT_EQ(bitmap.source, AssetSource::localPath("Assets/pasted-image-2.png"));
    EXPECT_EQ(bitmap.id, AssetID("pasted-image-2"));
    EXPECT_EQ(bitmap.mimeType, CanonicalText("image/png"));

    const ImageAsset named =
        session->importImageData(test_support::pngHeader(5, 5), " Caf\xC3\xA9 Logo (Final)\n", std::nullopt);
    // The slug drops the space and line break at the ends, turns letters to lower case and puts
    // one hyphen for each run of other characters, so the space and bracket before Final give a
    // single one. The accented letter counts as a letter and stays.
    EXPECT_EQ(named.source, AssetSource::localPath("Assets/caf\xC3\xA9-logo-final.png"));

    // The written file stays when the paste is undone.
    session->undo();
    EXPECT_TRUE(fs::is_regular_file(root_ / "Assets" / "caf\xC3\xA9-logo-final.png"));
}

TEST_F(EditorSessionImageImportTest, PastedBytesWithoutAWorkspaceAreEmbeddedUnderTheirName) {
    std::unique_ptr<EditorSession> session = looseSession();
    const std::vector<std::uint8_t> jpeg = test_support::jpegHeader(64, 48, true);

    // The same blank name gives Pasted Image here, since no file name has to be made from it. The
    // id is still the slug pasted-image.
    const ImageAsset pasted = session->importImageData(jpeg, "  ", "image/jpeg");
    EXPECT_EQ(pasted, (ImageAsset{AssetID("pasted-image"), "Pasted Image", AssetSource::embeddedData(jpeg),
                                  CanonicalText("image/jpeg"), Size{64, 48}}));
    EXPECT_EQ(Access::undoLabel(*session), "Paste image");

    // Without this the node of the first paste would still be selected and would get the new
    // image, and no node clip would appear.
    session->select(std::optional<NodeID>());
    // Neither a type is given nor can one be read from these bytes, so the asset has no MIME type
    // and no size. The white space around the name is cut off.
    const ImageAsset untyped = session->importImageData({4, 5, 6}, "\tClip\n", std::nullopt);
    EXPECT_EQ(untyped, (ImageAsset{AssetID("clip"), "Clip", AssetSource::embeddedData({4, 5, 6})}));
    EXPECT_EQ(session->document().find(NodeID("clip"))->authored.layout.width, Dimension::fixed(320));
}

TEST_F(EditorSessionImageImportTest, AnAssetsFileInsteadOfAFolderFailsBeforeAnythingIsDispatched) {
    std::unique_ptr<EditorSession> session = workspaceSession();
    // A regular file takes the name the folder needs, so writing below it cannot succeed. It is
    // put there after the session was opened.
    writeFileAtomically(root_ / "Assets", std::string_view("not a folder"));
    const fs::path source = outsideImage("hero.png");
    const DesignDocument before = session->document();
    const std::vector<std::function<void()>> actions = {
        [&] {
            session->importImageData({1, 2, 3}, "clip", "image/png");
        },
        [&] { session->importImageFile(source); },
    };
    for (const auto& action : actions) {
        EXPECT_TRUE(importingFailureOf<FileError>(action).has_value());
    }
    // Both the copy and the paste fail while writing, which comes before the document change, so
    // there is no new asset, node or undo step.
    EXPECT_EQ(session->document(), before);
    EXPECT_FALSE(session->canUndo());
}

TEST_F(EditorSessionImageImportTest, PastedTextBecomesASelectedTextNode) {
    std::unique_ptr<EditorSession> session = looseSession();
    session->pasteText("  hello\n");

    const DesignNode* node = session->document().find(NodeID("pasted-text"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->type, NodeType::text);
    EXPECT_EQ(node->name, "Pasted Text");
    // White space around the text is cut off before it is stored.
    EXPECT_EQ(node->authored.text, "hello");
    EXPECT_EQ(node->parentId, NodeID("page-1"));
    const LayoutProperties& layout = node->authored.layout;
    EXPECT_EQ(layout.x, 80);
    EXPECT_EQ(layout.y, 80);
    EXPECT_EQ(layout.width, Dimension::fixed(360));
    // The width is fixed while the height follows the content, so longer text makes the node
    // taller.
    EXPECT_EQ(layout.height, Dimension::hug());
    EXPECT_EQ(layout.positioning, PositioningMode::inFlow);
    EXPECT_EQ(node->authored.style,
              StyleProperties::withColors(ColorValue("#0F172A"), std::nullopt, 1, 0, 28, 600));
    EXPECT_EQ(node->authored.imageAssetId, std::nullopt);
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("pasted-text")});
    EXPECT_EQ(Access::undoLabel(*session), "Create Pasted Text");

    // A selected text node is not overwritten, unlike a selected image node on an image import: a
    // second node with a numbered id is made.
    session->pasteText("again");
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("pasted-text-2")});

    const DesignDocument before = session->document();
    // Nothing is left once the white space is cut off, so no node is created and the selection
    // stays.
    session->pasteText(" \n\t ");
    EXPECT_EQ(session->document(), before);
    EXPECT_EQ(selected(*session), std::vector<NodeID>{NodeID("pasted-text-2")});

    session->focusPage(NodeID("page-2"));
    session->pasteText("in a column");
    const DesignNode* inColumn = session->document().find(NodeID("pasted-text-3"));
    ASSERT_NE(inColumn, nullptr);
    EXPECT_EQ(inColumn->parentId, NodeID("page-2"));
    // The positioning depends on the page: inFlow on the freeform page-1, absolute on the column
    // page-2.
    EXPECT_EQ(inColumn->authored.layout.positioning, PositioningMode::absolute);
}

TEST_F(EditorSessionImageImportTest, ASecondImageWithAVeryLongNameIsCopiedUnderAShortenedNumberedName) {
    std::unique_ptr<EditorSession> session = workspaceSession();
    // With .png this makes 255 bytes, the longest file name common file systems accept, so a
    // number cannot simply be added.
    const std::string longName = std::string(251, 'h');
    const fs::path first = outsideImage(longName + ".png");
    const fs::path second = sandbox_.path() / "elsewhere" / (longName + ".png");
    // A different size from the first image, so the bytes read back below show which of the two
    // files was copied.
    importingWrite(second, test_support::pngHeader(10, 10));

    EXPECT_EQ(session->importImageFile(first).source, AssetSource::localPath("Assets/" + longName + ".png"));
    const ImageAsset copied = session->importImageFile(second);
    // The suffix -2.png takes 6 of the 255 bytes, which leaves 249 for the name. The stem is cut,
    // and the number and extension stay whole.
    EXPECT_EQ(copied.source, AssetSource::localPath("Assets/" + std::string(249, 'h') + "-2.png"));
    EXPECT_EQ(readFileBytes(root_ / "Assets" / (std::string(249, 'h') + "-2.png"), 1 << 20),
              test_support::pngHeader(10, 10));

    // A Latin-1 name that grows past the limit once made UTF-8 is shortened too.
    const fs::path latin1 = outsideImage(std::string(100, '\xE9') + ".png");
    std::string shortened;
    // Of 255 bytes, .png leaves 251, which holds 83 whole characters of 3 bytes, or 249. The cut
    // falls between characters, so the name stays valid UTF-8 and the last 2 bytes are left
    // unused.
    for (int index = 0; index < 83; ++index) {
        shortened += "\xEF\xBF\xBD";
    }
    EXPECT_EQ(session->importImageFile(latin1).source,
              AssetSource::localPath("Assets/" + shortened + ".png"));
}

} // namespace
} // namespace zentik
