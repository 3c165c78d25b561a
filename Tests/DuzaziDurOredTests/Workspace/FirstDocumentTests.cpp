/*
 * Checks firstDocumentURL, which searches a folder tree for the first project file. The tests
 * build small trees in a temporary folder and fix three things: which files count, the order of
 * the search, and what happens when a folder is missing or cannot be listed.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "Platform/Files.hpp"
#include "Support/FailingFolderLister.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::FailingFolderLister;
using test_support::TemporaryFolder;
using test_support::writeTextFile;

class FirstDocumentTest : public ::testing::Test {
  protected:
    const std::filesystem::path& root() const { return folder_.path(); }
    // Each call searches the disk anew, so a test can add files between two calls.
    std::optional<std::filesystem::path> first() const {
        return ZentikWorkspaceService().firstDocumentURL(root());
    }

  private:
    TemporaryFolder folder_;
};

TEST_F(FirstDocumentTest, NoneWithoutProjectFiles) {
    writeTextFile(root() / "notes.txt");
    writeTextFile(root() / "Assets" / "logo.png");
    EXPECT_EQ(first(), std::nullopt);
    // A missing folder gives an empty result, not an exception.
    EXPECT_EQ(ZentikWorkspaceService().firstDocumentURL(root() / "missing"), std::nullopt);
}

TEST_F(FirstDocumentTest, ProjectFilesInHiddenFoldersOrHiddenThemselvesAreNeverFound) {
    writeTextFile(root() / ".zentik" / "recovery" / "broken" / "old.zentik");
    writeTextFile(root() / ".git" / "x.zentik");
    writeTextFile(root() / ".draft.zentik");
    EXPECT_EQ(first(), std::nullopt);
}

TEST_F(FirstDocumentTest, FindsAnyLetterCaseDepthFirstInByteOrder) {
    writeTextFile(root() / "b" / "Deck.ZENTIK");
    // The extension matches in capitals too, and the result keeps the spelling on disk.
    EXPECT_EQ(first(), root() / "b" / "Deck.ZENTIK");

    writeTextFile(root() / "a.zentik");
    writeTextFile(root() / "A" / "inner" / "z.zentik"); // "A" < "a.zentik" < "b" in bytes; depth first
    EXPECT_EQ(first(), root() / "A" / "inner" / "z.zentik");
}

TEST_F(FirstDocumentTest, ResultIsStandardizedAndUnreadableFoldersArePassedOver) {
    writeTextFile(root() / "a" / "hidden-by-failure.zentik");
    writeTextFile(root() / "b" / "found.zentik");
    // The failing folder sorts before "b", so finding the file in "b" shows that the search goes
    // on after the failure.
    const FailingFolderLister lister(root() / "a");
    const ZentikWorkspaceService service(systemClock(), lister);
    // The path root/b/../. is the root itself, and the result must come back without the detour.
    EXPECT_EQ(service.firstDocumentURL(root() / "b" / ".." / "."), root() / "b" / "found.zentik");
}

} // namespace
} // namespace zentik
