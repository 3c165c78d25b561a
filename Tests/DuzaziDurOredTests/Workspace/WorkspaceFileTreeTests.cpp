/*
 * Builds real folders on disk, lists them through the workspace service and compares the complete
 * nested result. Hidden entries are left out, folders come before files at each level, and
 * symbolic links are reported as files without being entered. A listing that fails part way ends
 * in a FileError rather than a shortened tree.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "Platform/Files.hpp"
#include "Support/FailingFolderLister.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::FailingFolderLister;
using test_support::TemporaryFolder;
using test_support::writeTextFile;
using Item = ZentikWorkspaceFileItem;
using Kind = ZentikWorkspaceFileKind;

Item fileItem(std::string name, std::string relativePath, Kind kind) {
    return Item{std::move(name), std::move(relativePath), kind, {}};
}

Item folderItem(std::string name, std::string relativePath, std::vector<Item> children) {
    return Item{std::move(name), std::move(relativePath), Kind::folder, std::move(children)};
}

// GoogleTest makes a new fixture object for each test, so each starts with its own temporary
// folder. tree() lists the disk again on each call and must run after the test has written its
// files.
class WorkspaceFileTreeTest : public ::testing::Test {
  protected:
    const std::filesystem::path& root() const { return folder_.path(); }
    std::vector<Item> tree() const { return ZentikWorkspaceService().fileTree(ZentikWorkspace(root())); }

  private:
    TemporaryFolder folder_;
};

TEST_F(WorkspaceFileTreeTest, OnlyHiddenEntriesGiveAnEmptyTree) {
    writeTextFile(root() / ".git" / "HEAD");
    writeTextFile(root() / ".zentik" / "tools" / "zentik");
    writeTextFile(root() / ".DS_Store");
    EXPECT_TRUE(tree().empty());
}

// Needs a case-sensitive file system, because the file "item" and the folder "Item" sit side by
// side in the root.
TEST_F(WorkspaceFileTreeTest, FoldersFirstThenNaturalCaseInsensitiveOrder) {
    writeTextFile(root() / "item 10.png");
    writeTextFile(root() / "item 2.png");
    writeTextFile(root() / "item");
    writeTextFile(root() / "Item" / "Deck.ZENTIK");
    writeTextFile(root() / "Item" / ".backup.zentik");
    writeTextFile(root() / "beta.zentik");
    writeTextFile(root() / "Alpha.heic");
    writeTextFile(root() / "assets" / "logo.SVG");
    writeTextFile(root() / "assets" / "deep" / "photo.webp");
    writeTextFile(root() / "Zed" / "notes.txt");
    writeTextFile(root() / "README");
    std::filesystem::create_directories(root() / "empty");

    // Vector equality makes the order part of the check. Digits compare as numbers, so "item
    // 2.png" precedes "item 10.png", and "README" sorts after "item" because case is ignored. The
    // empty folder is still listed, and ".backup.zentik" is missing from Item because it is
    // hidden.
    const std::vector<Item> expected = {
        folderItem("assets", "assets",
                   {
                       folderItem("deep", "assets/deep",
                                  {fileItem("photo.webp", "assets/deep/photo.webp", Kind::image)}),
                       fileItem("logo.SVG", "assets/logo.SVG", Kind::image),
                   }),
        folderItem("empty", "empty", {}),
        folderItem("Item", "Item", {fileItem("Deck.ZENTIK", "Item/Deck.ZENTIK", Kind::zentik)}),
        folderItem("Zed", "Zed", {fileItem("notes.txt", "Zed/notes.txt", Kind::other)}),
        fileItem("Alpha.heic", "Alpha.heic", Kind::image),
        fileItem("beta.zentik", "beta.zentik", Kind::zentik),
        fileItem("item", "item", Kind::other),
        fileItem("item 2.png", "item 2.png", Kind::image),
        fileItem("item 10.png", "item 10.png", Kind::image),
        fileItem("README", "README", Kind::other),
    };
    EXPECT_EQ(tree(), expected);
}

TEST_F(WorkspaceFileTreeTest, SymbolicLinkToAFolderIsAFileAndNeverFollowed) {
    writeTextFile(root() / "real" / "a.png");
    std::filesystem::create_directory_symlink(root() / "real", root() / "linked.zentik");
    // This link points back at its own parent, so a listing that followed it would descend into
    // the same folder again and again.
    std::filesystem::create_directory_symlink(root(), root() / "loop");

    // A link's kind comes from its name alone: "linked.zentik" counts as a zentik file although it
    // leads to a folder, and "loop" has no extension and is other.
    const std::vector<Item> expected = {
        folderItem("real", "real", {fileItem("a.png", "real/a.png", Kind::image)}),
        fileItem("linked.zentik", "linked.zentik", Kind::zentik),
        fileItem("loop", "loop", Kind::other),
    };
    EXPECT_EQ(tree(), expected);
}

TEST_F(WorkspaceFileTreeTest, OneUnreadableSubfolderFailsTheWholeCall) {
    // The readable file in a sibling folder gives the listing something it could return, so a
    // partial result would be possible if the failure three levels down were swallowed.
    writeTextFile(root() / "a" / "fine.png");
    writeTextFile(root() / "b" / "c" / "locked" / "secret.zentik");
    const FailingFolderLister lister(root() / "b" / "c" / "locked");
    const ZentikWorkspaceService service(systemClock(), lister);
    try {
        service.fileTree(ZentikWorkspace(root()));
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "a partial tree was returned";
    } catch (const FileError& error) {
        // The error names the locked folder itself, not the root the caller asked for.
        EXPECT_EQ(error,
                  FileError(FileErrorKind::readFailed, root() / "b" / "c" / "locked", "Permission denied"));
    }
}

TEST_F(WorkspaceFileTreeTest, MissingRootIsAFileError) {
    const ZentikWorkspaceService service;
    EXPECT_THROW(service.fileTree(ZentikWorkspace(root() / "missing")), FileError);
}

TEST_F(WorkspaceFileTreeTest, RootIsStandardizedBeforeListing) {
    writeTextFile(root() / "sub" / "x.png");
    // The path goes into sub, back out, through "." and ends in a slash, yet names the same root.
    // Relative paths must come out as "sub/x.png", free of those detours.
    const std::vector<Item> viaDots =
        ZentikWorkspaceService().fileTree(ZentikWorkspace(root() / "sub" / ".." / "." / ""));
    EXPECT_EQ(viaDots, tree());
    EXPECT_EQ(viaDots.at(0).children.at(0).relativePath, "sub/x.png");
}

} // namespace
} // namespace zentik
