/*
 * Pins down which paths the project search returns for a location, in what order, and when it
 * fails instead. A file given as the location answers for itself, while a folder is walked and its
 * matches come back sorted. The trees are real ones in a sandbox, and a failing lister stands in
 * where a read error is needed. The last test covers the naming rule on its own.
 */
#include "CLITesting.hpp"

#include "Platform/Files.hpp"
#include "Support/FailingFolderLister.hpp"
#include "ZentikCLI/ZentikFileCollection.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

class ZentikFileCollectionTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    fs::path root_ = sandbox_.makeFolder("Workspace");

    // The search goes by name, so content that is no valid project will do.
    void touch(const std::string& relative) const { writeTextFile(root_ / relative, "{}"); }

    // Keeps the order given. The lists are compared element by element, so the expected order is
    // part of each test.
    Paths under(const std::vector<std::string>& relatives) const {
        Paths paths;
        for (const std::string& relative : relatives) {
            paths.push_back(root_ / relative);
        }
        return paths;
    }
};

TEST_F(ZentikFileCollectionTest, WalksEverythingButTheSkippedFoldersInNaturalOrder) {
    // Names of skipped folders match exactly: node_modules is passed over, while Node_Modules and
    // node_modules2 are walked. A leading dot alone does not exclude a folder, as .hidden shows.
    // x.zentik is a folder named like a project, so it is listed and also walked.
    for (const char* file :
         {"node_modules/a.zentik", ".git/b.zentik", ".zentik/c.zentik", ".build/x.zentik",
          "DerivedData/y.zentik", ".hidden/d.zentik", "e.ZENTIK", "File 10.zentik", "file 2.zentik",
          "File 1.zentik", "x.zentik/y.zentik", "notes.txt", ".zentik.txt", "deep/er/still/z.zentik",
          "Node_Modules/kept.zentik", "node_modules2/kept.zentik"}) {
        touch(file);
    }
    // Natural order reads digits as numbers and disregards letter case, which puts file 2 between
    // File 1 and File 10. Plain byte order would give File 1, File 10, file 2.
    EXPECT_EQ(collectZentikFiles(root_),
              under({".hidden/d.zentik", "deep/er/still/z.zentik", "e.ZENTIK", "File 1.zentik",
                     "file 2.zentik", "File 10.zentik", "Node_Modules/kept.zentik",
                     "node_modules2/kept.zentik", "x.zentik", "x.zentik/y.zentik"}));
}

TEST_F(ZentikFileCollectionTest, PathsThatDifferOnlyInLetterCaseComeOutInOneOrderEveryTime) {
    // The names b and B tie once case is disregarded, so a further comparison has to settle them.
    // The files are created in the reverse of the expected order.
    touch("b.zentik");
    touch("B.zentik");
    touch("a.zentik");
    EXPECT_EQ(collectZentikFiles(root_), under({"a.zentik", "B.zentik", "b.zentik"}));
}

TEST_F(ZentikFileCollectionTest, AFileGivesItselfWhenItIsAProjectFileAndNothingOtherwise) {
    touch("one.zentik");
    touch("notes.txt");
    touch("upper.ZENTIK");
    sandbox_.makeFolder("Workspace/folder.zentik");
    // There is no folder sub, so the path must be reduced by its text before the file system is
    // asked.
    EXPECT_EQ(collectZentikFiles(root_ / "sub/../one.zentik"), under({"one.zentik"}));
    EXPECT_EQ(collectZentikFiles(root_ / "notes.txt"), Paths{});
    EXPECT_EQ(collectZentikFiles(root_ / "upper.ZENTIK"), under({"upper.ZENTIK"}));
    // A folder given as the location is walked but not listed itself, even when it is named like a
    // project.
    EXPECT_EQ(collectZentikFiles(root_ / "folder.zentik"), Paths{});
}

TEST_F(ZentikFileCollectionTest, AMissingPathFailsWithItsStandardizedPath) {
    EXPECT_EQ(cliFailureOf([&] { collectZentikFiles(root_ / "Decks/../gone/./x.zentik/"); }),
              (CLIFailure{"Path does not exist: " + (root_ / "gone/x.zentik").native(), 1}));
    EXPECT_EQ(collectZentikFiles(root_), Paths{});
}

// Whatever an entry named as a project is, it is collected, so that its validation fails with its own text;
// a link is never followed below the location.
TEST_F(ZentikFileCollectionTest, CollectsEveryEntryNamedAsAProjectAndFollowsNoLinkBelowTheLocation) {
    const fs::path outside = sandbox_.makeFolder("Outside");
    writeTextFile(outside / "reached-through-link.zentik", "{}");
    writeTextFile(outside / "target.zentik", "{}");
    fs::create_directory_symlink(outside, root_ / "linked.zentik");
    fs::create_directory_symlink(outside, root_ / "linked-folder");
    fs::create_symlink(outside / "target.zentik", root_ / "file-link.zentik");
    // Below a folder this link is collected by its name. Given as the location it fails, because
    // what it points to does not exist.
    fs::create_symlink(root_ / "gone.zentik", root_ / "dangling.zentik");
    // Collecting must not open the entry, since reading from a FIFO without a writer would block
    // the walk.
    ASSERT_EQ(::mkfifo((root_ / "pipe.zentik").c_str(), 0644), 0);
    sandbox_.makeFolder("Workspace/empty.zentik");

    EXPECT_EQ(collectZentikFiles(root_),
              under({"dangling.zentik", "empty.zentik", "file-link.zentik", "linked.zentik", "pipe.zentik"}));
    EXPECT_EQ(collectZentikFiles(root_ / "pipe.zentik"), under({"pipe.zentik"}));
    EXPECT_EQ(collectZentikFiles(root_ / "file-link.zentik"), under({"file-link.zentik"}));
    // A link given as the location is where the caller asked to look.
    EXPECT_EQ(collectZentikFiles(root_ / "linked-folder"),
              under({"linked-folder/reached-through-link.zentik", "linked-folder/target.zentik"}));
    EXPECT_EQ(cliFailureOf([&] { collectZentikFiles(root_ / "dangling.zentik"); }),
              (CLIFailure{"Path does not exist: " + (root_ / "dangling.zentik").native(), 1}));
}

TEST_F(ZentikFileCollectionTest, AnUnreadableFolderBelowTheRootEndsTheWalkWithItsError) {
    touch("a.zentik");
    touch("Sub/b.zentik");
    const FileError error(FileErrorKind::readFailed, root_ / "Sub", "Input/output error");
    const test_support::FailingFolderLister lister(root_ / "Sub", error);
    // Caught by hand so that the error can be compared as a whole: the walk must pass on the
    // lister's own error and not one it made up.
    try {
        collectZentikFiles(root_, lister);
        ADD_FAILURE() << "the walk passed over an unreadable folder";
    } catch (const FileError& thrown) {
        EXPECT_EQ(thrown, error);
    }
}

TEST_F(ZentikFileCollectionTest, ARootThatCannotBeListedGivesNothingButAnUnreadableEntryInItFails) {
    touch("a.zentik");
    // Two failures at the same folder part ways here: a root that cannot be listed gives an empty
    // result, whereas the lister that was given an error must have it reach the caller.
    const test_support::FailingFolderLister unlistable(root_);
    EXPECT_EQ(collectZentikFiles(root_, unlistable), Paths{});

    const FileError entryError(FileErrorKind::readFailed, root_ / "a.zentik", "Input/output error");
    const test_support::FailingFolderLister unreadableEntry(root_, entryError);
    EXPECT_THROW(collectZentikFiles(root_, unreadableEntry), FileError);
}

// The tool names a workspace's projects as the editor does.
TEST(ZentikFileNameTest, TheProjectExtensionIsAnyLetterCaseAndNeedsAName) {
    struct Row {
        std::string path;
        bool expected;
    };
    // Something must stand before the extension: .hidden.zentik has a name, .zentik has none. A
    // trailing slash makes no difference, so /w/a.zentik/ counts.
    const std::vector<Row> rows = {
        {"/w/a.zentik", true},      {"/w/.hidden.zentik", true}, {"/w/a.ZENTIK", true},
        {"/w/a.Zentik", true},      {"/w/.zentik", false},       {"/w/.ZENTIK", false},
        {"/w/a.zentik.bak", false}, {"/w/azentik", false},       {"/w/a.zentik/", true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(isProjectFileName(row.path), row.expected) << row.path;
    }
}

} // namespace
} // namespace zentik::cli
