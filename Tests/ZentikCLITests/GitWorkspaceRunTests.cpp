/*
 * Exercises how git is started as a child process and how its result comes back. runGit returns a
 * status, text and optional bytes, while runGitChecked, ensureGitAvailable, open and
 * openOrCreateRepository turn a failure into a CLIFailure that is compared by text and exit code.
 * A test first builds what it needs in a sandbox folder and then makes the call. Changes to PATH
 * or HOME have to be in place before the call they are meant to affect.
 */
#include "GitSandbox.hpp"

#include "ZentikCLI/GitWorkspace.hpp"
#include "ZentikCLI/RepositorySetup.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;

constexpr const char* kGitMissing =
    "Git is not available. Install Git before using Zentik checkpoints and recovery.";

class GitWorkspaceRunTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // Built from sandbox_, so it must stay declared after it: members are initialised in
    // declaration order.
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

TEST_F(GitWorkspaceRunTest, AGitThatCannotStartGivesStatusOneAndTheLaunchText) {
    const workspace_git::GitRunResult result = GitWorkspace::runGit({"--version"}, root_ / "missing", true);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "No such file or directory");
    EXPECT_FALSE(result.data.has_value());
}

TEST_F(GitWorkspaceRunTest, ShowOfALargeBlobCompletesWithItsExactBytes) {
    std::string blob(5 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < blob.size(); ++i) {
        // The pattern repeats after 23 letters, so index 23 gives 'a' again. As 23 divides no
        // power of two, a lost 4096-byte block shifts the rest by 4096 % 23 = 2 letters and the
        // comparison fails.
        blob[i] = static_cast<char>('a' + i % 23);
    }
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "big.zentik", blob);
    commitAll(root_, "big");

    const workspace_git::GitRunResult result = GitWorkspace::runGit({"show", "HEAD:big.zentik"}, root_, true);
    EXPECT_EQ(result.status, 0);
    ASSERT_TRUE(result.data.has_value());
    EXPECT_TRUE(textOf(*result.data) == blob) << "size " << result.data->size();
}

TEST_F(GitWorkspaceRunTest, OutputThatIsNotUTF8IsEmptyTextButKeepsItsBytes) {
    // The length is given because the literal holds a zero byte: 3 + 6 + 1 = 10 bytes. Without it
    // the string would end after the first two.
    const std::string bytes("\xff\xfe\x00zentik\xc3", 10);
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "blob.bin", bytes);
    commitAll(root_, "blob");

    const workspace_git::GitRunResult result = GitWorkspace::runGit({"show", "HEAD:blob.bin"}, root_, true);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    ASSERT_TRUE(result.data.has_value());
    EXPECT_EQ(textOf(*result.data), bytes);
    EXPECT_FALSE(GitWorkspace::runGit({"show", "HEAD:blob.bin"}, root_).data.has_value());
}

TEST_F(GitWorkspaceRunTest, AGitEndedByASignalGivesANonZeroStatus) {
    const std::filesystem::path fakeGit = makeFakeGit(sandbox_.path() / "bin", "kill -KILL $$\n");
    ScopedEnvironmentVariable path("PATH", fakeGit.native());
    EXPECT_NE(GitWorkspace::runGit({"status"}, root_).status, 0);
    EXPECT_EQ(cliFailureOf([this] { GitWorkspace::runGitChecked({"status"}, root_); }),
              (CLIFailure{"git status failed.", 1}));
}

TEST_F(GitWorkspaceRunTest, CheckedRunsFailWithGitsTextOrTheCommandLine) {
    git(root_, {"init", "-q"});
    struct Row {
        std::vector<std::string> arguments;
        std::filesystem::path folder;
        std::string message;
    };
    // With -q git prints nothing, so the message is built from the joined arguments. Otherwise
    // git's own text is passed on unchanged, line break included, or the system's text when the
    // launch fails.
    const std::vector<Row> rows = {
        {{"rev-parse", "-q", "--verify", "nope"}, root_, "git rev-parse -q --verify nope failed."},
        {{"rev-parse", "--verify", "nope"}, root_, "fatal: Needed a single revision\n"},
        {{"--version"}, root_ / "missing", "No such file or directory"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cliFailureOf([&row] { GitWorkspace::runGitChecked(row.arguments, row.folder); }),
                  (CLIFailure{row.message, 1}));
    }
    EXPECT_NO_THROW(GitWorkspace::runGitChecked({"status", "--porcelain"}, root_));
}

TEST_F(GitWorkspaceRunTest, NoReachableGitIsReportedAsMissing) {
    ScopedEnvironmentVariable path("PATH", sandbox_.makeFolder("empty-bin").native());
    EXPECT_EQ(cliFailureOf([] { GitWorkspace::ensureGitAvailable(); }), (CLIFailure{kGitMissing, 1}));
    EXPECT_EQ(cliFailureOf([this] { (void)GitWorkspace::open(root_); }), (CLIFailure{kGitMissing, 1}));
    EXPECT_EQ(cliFailureOf([this] { (void)openOrCreateRepository(root_); }), (CLIFailure{kGitMissing, 1}));
    // The check for git has to come before anything is created, so a failed attempt leaves no
    // half-made repository.
    EXPECT_FALSE(std::filesystem::exists(root_ / ".git"));
}

TEST_F(GitWorkspaceRunTest, AHomeFolderThatIsGoneIsNotTakenForMissingGit) {
    ScopedEnvironmentVariable home("HOME", (sandbox_.path() / "gone").native());
    EXPECT_NO_THROW(GitWorkspace::ensureGitAvailable());
}

} // namespace
} // namespace zentik::cli
