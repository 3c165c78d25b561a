#include "GitSandbox.hpp"

#include "ZentikCLI/GitWorkspace.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;

class GitWorkspaceTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    std::filesystem::path repository_ = sandbox_.makeFolder("Repository");
    std::filesystem::path outside_ = sandbox_.makeFolder("Outside");

    void SetUp() override { git(repository_, {"init", "-q"}); }
};

TEST_F(GitWorkspaceTest, OpenFindsTheTopLevelFolderFromAnyFolderBelowIt) {
    const std::filesystem::path nested = sandbox_.makeFolder("Repository/Decks/2026");
    EXPECT_EQ(GitWorkspace::open(nested), GitWorkspace{repository_});
    EXPECT_EQ(GitWorkspace::open(repository_), GitWorkspace{repository_});
}

TEST_F(GitWorkspaceTest, OpenKeepsTheRootsNameByteForByte) {
    for (const std::string name : {" Work ", "Work\xff\xfe"}) {
        const std::filesystem::path root = sandbox_.makeFolder(name);
        git(root, {"init", "-q"});
        (void)std::filesystem::create_directories(root / "sub");
        EXPECT_EQ(GitWorkspace::open(root / "sub").rootURL, root);
    }
}

TEST_F(GitWorkspaceTest, OpenFailsForFoldersInNoWorkTree) {
    const std::vector<std::filesystem::path> folders = {
        outside_,
        outside_ / "missing",
        repository_ / ".git",
    };
    for (const std::filesystem::path& folder : folders) {
        EXPECT_EQ(cliFailureOf([&folder] { (void)GitWorkspace::open(folder); }),
                  (CLIFailure{"No Git repository found for " + folder.native() + ".", 1}));
    }
}

TEST_F(GitWorkspaceTest, ResolveWorkspaceTakesTheRepositoryRootOrFallsBackToTheFolder) {
    (void)std::filesystem::create_directories(repository_ / "Decks");
    struct Row {
        std::filesystem::path location;
        std::filesystem::path expected;
    };
    const std::vector<Row> rows = {
        {outside_ / "a.zentik", outside_},
        {outside_ / "sub/../a.zentik", outside_},
        {outside_ / "sub/..", outside_},
        {repository_ / "Decks/a.zentik", repository_},
        {repository_ / "Decks", repository_},
        // The extension test is exact: the location itself is tried as a folder, and none exists there.
        {repository_ / "Decks/x.ZENTIK", repository_ / "Decks/x.ZENTIK"},
        {repository_ / "Decks/.zentik", repository_ / "Decks/.zentik"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GitWorkspace::resolveWorkspace(row.location), row.expected) << row.location;
    }
}

TEST_F(GitWorkspaceTest, ResolveWorkspaceFallsBackWhenGitIsMissing) {
    ScopedEnvironmentVariable path("PATH", sandbox_.makeFolder("empty-bin").native());
    EXPECT_EQ(GitWorkspace::resolveWorkspace(repository_ / "Decks/a.zentik"), repository_ / "Decks");
}

TEST_F(GitWorkspaceTest, LocateWorkspaceKeepsTheRepositoryItFound) {
    (void)std::filesystem::create_directories(repository_ / "Decks");
    EXPECT_EQ(GitWorkspace::locateWorkspace(repository_ / "Decks/a.zentik"),
              (WorkspaceLocation{repository_, GitWorkspace{repository_}}));
    EXPECT_EQ(GitWorkspace::locateWorkspace(outside_ / "a.zentik"),
              (WorkspaceLocation{outside_, std::nullopt}));

    ScopedEnvironmentVariable path("PATH", sandbox_.makeFolder("empty-bin").native());
    EXPECT_EQ(GitWorkspace::locateWorkspace(repository_ / "Decks/a.zentik"),
              (WorkspaceLocation{repository_ / "Decks", std::nullopt}));
}

TEST(GitWorkspaceRelativePathTest, IsTheLexicalPathBelowTheRoot) {
    const GitWorkspace workspace{"/a/b"};
    struct Row {
        std::filesystem::path file;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"/a/b", ""},
        {"/a/b/", ""},
        {"/a/b/x", "x"},
        {"/a/b/../b/x", "x"},
        {"/a/b/./Decks//x.zentik", "Decks/x.zentik"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(workspace.relativePath(row.file), row.expected) << row.file;
    }
}

TEST(GitWorkspaceRelativePathTest, FailsOutsideTheRootWithThePathAsGiven) {
    const GitWorkspace workspace{"/a/b"};
    for (const std::string file : {"/a/bc/x.zentik", "/a/b/../bc/x.zentik", "/a/B/x.zentik", "/a"}) {
        EXPECT_EQ(cliFailureOf([&] { (void)workspace.relativePath(file); }),
                  (CLIFailure{"Path is outside Git workspace: " + file, 1}));
    }
}

TEST_F(GitWorkspaceTest, HasChangesLooksOnlyAtTheGivenPaths) {
    writeTextFile(repository_ / "a.zentik", "a");
    writeTextFile(repository_ / "b.zentik", "b");
    commitAll(repository_, "start");
    const GitWorkspace workspace{repository_};
    EXPECT_FALSE(workspace.hasChanges({"a.zentik"}));

    writeTextFile(repository_ / "b.zentik", "changed");
    EXPECT_FALSE(workspace.hasChanges({"a.zentik"}));
    EXPECT_TRUE(workspace.hasChanges({"a.zentik", "b.zentik"}));
    std::filesystem::remove(repository_ / "a.zentik");
    EXPECT_TRUE(workspace.hasChanges({"a.zentik"}));
}

} // namespace
} // namespace zentik::cli
