/*
 * Tests listing a single folder and walking a whole tree on top of such a lister. Listing reports
 * each entry with its own type and turns failures into FileError, while the walk passes over
 * folders it cannot list. The walk tests record the visited paths in order, so they fix the
 * sorting, the depth-first descent and the point where a visitor ends the walk. A lister that
 * fails for one chosen folder stands in for an unreadable one.
 */
#include "Platform/FolderListing.hpp"

#include "Platform/Files.hpp"
#include "Support/FailingFolderLister.hpp"
#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using test_support::FailingFolderLister;
using test_support::TemporaryFolder;
using test_support::writeTextFile;

// The tests do not count on any order from list, so entries are sorted before they are compared or
// indexed.
std::vector<FolderEntry> sortedByName(std::vector<FolderEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& lhs, const FolderEntry& rhs) { return lhs.name < rhs.name; });
    return entries;
}

TEST(FolderListingTest, ListsOneLevelWithTheEntriesOwnType) {
    TemporaryFolder folder;
    const auto& root = folder.path();
    writeTextFile(root / "a.txt");
    writeTextFile(root / ".hidden");
    // Nothing else here creates sub, so the helper has to make the parent folder as well.
    writeTextFile(root / "sub" / "deep.txt");
    std::filesystem::create_directory_symlink(root / "sub", root / "link");

    const std::vector<FolderEntry> expected = {
        {".hidden", root / ".hidden", false},
        {"a.txt", root / "a.txt", false},
        {"link", root / "link", false}, // a link to a folder is not a folder
        {"sub", root / "sub", true},
    };
    const std::vector<FolderEntry> entries = sortedByName(SystemFolderLister().list(root));
    EXPECT_EQ(entries, expected);
    // Index 0 is .hidden because a dot sorts before the letters.
    EXPECT_TRUE(entries[0].isHidden());
    EXPECT_FALSE(entries[1].isHidden());
}

TEST(FolderListingTest, FailuresAreFileErrors) {
    TemporaryFolder folder;
    writeTextFile(folder.path() / "file");
    struct Row {
        std::filesystem::path path;
        FileErrorKind kind;
    };
    const std::vector<Row> rows = {
        {folder.path() / "missing", FileErrorKind::notFound},
        {folder.path() / "file", FileErrorKind::readFailed}, // a file where a folder is expected
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.native());
        try {
            SystemFolderLister().list(row.path);
            ADD_FAILURE() << "listing succeeded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.errorCase(), row.kind);
            // The error carries the path that was asked for, and the system's own explanation must
            // not be empty.
            EXPECT_EQ(error.path(), row.path);
            EXPECT_FALSE(error.systemText().empty());
        }
    }
}

std::vector<std::string> walkedRelativePaths(const FolderLister& lister, const std::filesystem::path& root,
                                             const std::string& stopAt = "") {
    std::vector<std::string> visited;
    // The path is recorded before the step is chosen, so the entry named stopAt is itself part of
    // the result.
    walkFolderTree(lister, root, [&](const FolderEntry& entry) {
        visited.push_back(entry.path.lexically_relative(root).native());
        return entry.name == stopAt ? WalkStep::stop : WalkStep::proceed;
    });
    return visited;
}

class FolderWalkTest : public ::testing::Test {
  protected:
    // Builds a tree with a case for each rule: an upper-case name, hidden files and folders at
    // both levels, a folder inside a folder, and a link to a folder with contents.
    void SetUp() override {
        writeTextFile(root() / "b" / "x.txt");
        writeTextFile(root() / "a" / "z.txt");
        writeTextFile(root() / "a" / "inner" / "y.txt");
        writeTextFile(root() / "B.txt");
        writeTextFile(root() / ".git" / "HEAD");
        writeTextFile(root() / "a" / ".cache" / "c.txt");
        writeTextFile(root() / "a" / ".hidden.txt");
        std::filesystem::create_directory_symlink(root() / "a", root() / "c-link");
    }
    const std::filesystem::path& root() const { return folder_.path(); }

  private:
    TemporaryFolder folder_;
};

TEST_F(FolderWalkTest, VisitsDepthFirstInByteOrderWithoutHiddenEntriesOrLinks) {
    // B.txt comes first because B is 0x42 and a is 0x61. A folder is visited before its contents,
    // and c-link is visited but not entered, or the files under a would show up twice.
    const std::vector<std::string> expected = {"B.txt",   "a", "a/inner", "a/inner/y.txt",
                                               "a/z.txt", "b", "b/x.txt", "c-link"};
    EXPECT_EQ(walkedRelativePaths(systemFolderLister(), root()), expected);
}

TEST_F(FolderWalkTest, StopsWhenTheVisitorSaysSo) {
    // Stopping ends the whole walk, not just the current folder: inner/y.txt, a/z.txt and
    // everything under b are left out.
    const std::vector<std::string> expected = {"B.txt", "a", "a/inner"};
    EXPECT_EQ(walkedRelativePaths(systemFolderLister(), root(), "inner"), expected);
}

TEST_F(FolderWalkTest, PassesOverFoldersThatCannotBeListed) {
    // The folder a is still visited, since its parent could be listed. Only its contents are
    // missing, and the walk goes on with b.
    const std::vector<std::string> expected = {"B.txt", "a", "b", "b/x.txt", "c-link"};
    EXPECT_EQ(walkedRelativePaths(FailingFolderLister(root() / "a"), root()), expected);
    // Even a root that does not exist gives an empty walk and no exception.
    EXPECT_TRUE(walkedRelativePaths(systemFolderLister(), root() / "missing").empty());
}

} // namespace
} // namespace zentik
