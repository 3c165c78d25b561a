/*
 * Tests GitWorkspace::commit against real repositories: which paths it commits, under which
 * identity, what it returns and how it fails. Each test prepares files and often an earlier
 * commit, calls commit, then asks git itself what happened. Failures are expected as a CLIError
 * with code 1, and the commit count shows that nothing was recorded.
 */
#include "GitSandbox.hpp"

#include "ZentikCLI/GitWorkspace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;

class GitWorkspaceCommitTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    std::filesystem::path root_ = sandbox_.makeFolder("Repository");
    // Built together with the fixture, before SetUp runs git init, so at this moment the folder is
    // not yet a repository. The order of the three members matters too, as each one uses the one
    // above.
    GitWorkspace workspace_{root_};

    void SetUp() override { git(root_, {"init", "-q"}); }

    // The empty format drops the commit header, leaving a status letter, a tab and the path for
    // each file.
    std::string committedFiles() const { return git(root_, {"show", "--name-status", "--format=", "HEAD"}); }
    std::string stagedFiles() const { return git(root_, {"diff", "--cached", "--name-status"}); }
};

TEST_F(GitWorkspaceCommitTest, AnEmptyPathListFailsBeforeAnyGitRun) {
    // Any git run in a folder that does not exist would fail with the system's text instead.
    const GitWorkspace gone{root_ / "missing"};
    EXPECT_EQ(cliFailureOf([&] { (void)gone.commit({}, "message"); }),
              (CLIFailure{"No paths to commit.", 1}));
}

TEST_F(GitWorkspaceCommitTest, NothingChangedUnderThePathsCommitsNothing) {
    writeTextFile(root_ / "a.zentik", "a");
    writeTextFile(root_ / "b.zentik", "b");
    commitAll(root_, "start");
    // The repository does have a change, but not under the path passed below, so commit must look
    // at the given paths rather than at the whole working tree.
    writeTextFile(root_ / "b.zentik", "changed elsewhere");

    EXPECT_EQ(cliFailureOf([this] { (void)workspace_.commit({"a.zentik"}, "message"); }),
              (CLIFailure{"No changes to commit.", 1}));
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(GitWorkspaceCommitTest, CommitsAsZentikWithTheMessageUnchangedWhateverTheUserSet) {
    // Git prefers these variables to its configured identity, so setting user.name and user.email
    // for the commit would not be enough to get the expected author.
    ScopedEnvironmentVariable authorName("GIT_AUTHOR_NAME", "Env Author");
    ScopedEnvironmentVariable authorEmail("GIT_AUTHOR_EMAIL", "env-author@example.com");
    ScopedEnvironmentVariable committerName("GIT_COMMITTER_NAME", "Env Committer");
    ScopedEnvironmentVariable committerEmail("GIT_COMMITTER_EMAIL", "env-committer@example.com");
    // Both kinds of quotes and a semicolon would be altered or split if the message passed through
    // a shell unescaped.
    const std::string message = "Move the \"hero\" card; don't touch 'Deck 2'";
    // The first commit of the repository, of a file that status would not list as untracked.
    writeTextFile(root_ / "Deck.zentik", "{}");

    const std::string hash = workspace_.commit({"Deck.zentik"}, message);

    // The returned hash has no line feed, whereas git's output ends in one.
    EXPECT_EQ(hash + "\n", git(root_, {"rev-parse", "--short", "HEAD"}));
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%an <%ae>|%cn <%ce>"}),
              "Zentik <zentik@localhost>|Zentik <zentik@localhost>\n");
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%B"}), message + "\n\n");
    EXPECT_EQ(committedFiles(), "A\tDeck.zentik\n");
    // The identity must not be left behind in the repository's configuration, where it would
    // affect the user's later commits.
    EXPECT_EQ(git(root_, {"config", "--local", "--list"}).find("user."), std::string::npos);
}

TEST_F(GitWorkspaceCommitTest, CommitsOnlyTheGivenPathsAndLeavesTheUsersStagingAlone) {
    // Sets up three states at once: notes.txt is tracked and modified but not staged, secret.env
    // is staged, and Work is new. Only Work may end up in the commit, with every file in it.
    writeTextFile(root_ / "notes.txt", "notes");
    commitAll(root_, "user's own work");
    writeTextFile(root_ / "notes.txt", "unfinished");
    writeTextFile(root_ / "secret.env", "TOKEN=1");
    git(root_, {"add", "secret.env"});
    writeTextFile(root_ / "Work/Deck.zentik", "{}");
    writeTextFile(root_ / "Work/AGENTS.md", "guide");

    (void)workspace_.commit({"Work"}, "zentik: create project Deck");

    EXPECT_EQ(committedFiles(), "A\tWork/AGENTS.md\nA\tWork/Deck.zentik\n");
    EXPECT_EQ(stagedFiles(), "A\tsecret.env\n");
    // The blank first column means the change is still unstaged, as it was before the commit.
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--", "notes.txt"}), " M notes.txt\n");
}

TEST_F(GitWorkspaceCommitTest, PathsAreLiteralNotPatterns) {
    // Read as a pattern, "a[1].zentik" matches a1.zentik, because the brackets stand for one
    // character out of a set. The second file is there to reveal that.
    writeTextFile(root_ / "a[1].zentik", "bracketed");
    writeTextFile(root_ / "a1.zentik", "plain");

    (void)workspace_.commit({"a[1].zentik"}, "patch");

    EXPECT_EQ(committedFiles(), "A\ta[1].zentik\n");
    EXPECT_EQ(stagedFiles(), "");
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--untracked-files=all"}), "?? a1.zentik\n");
}

TEST_F(GitWorkspaceCommitTest, ADeletedPathIsCommittedAsADeletion) {
    writeTextFile(root_ / "a.zentik", "a");
    writeTextFile(root_ / "b.zentik", "b");
    commitAll(root_, "start");
    // The path no longer exists on disk when it is passed to commit, so it has to be accepted
    // because git still tracks it. The unchanged b.zentik adds nothing to the commit.
    std::filesystem::remove(root_ / "a.zentik");

    (void)workspace_.commit({"a.zentik", "b.zentik"}, "remove");

    EXPECT_EQ(committedFiles(), "D\ta.zentik\n");
}

TEST_F(GitWorkspaceCommitTest, AFolderTheRepositoryIgnoresFailsAtStagingAndKeepsItsFiles) {
    writeTextFile(root_ / ".gitignore", "Work/\n");
    commitAll(root_, "ignore");
    writeTextFile(root_ / "Work/Deck.zentik", "{}");

    const CLIFailure failure = cliFailureOf([this] { (void)workspace_.commit({"Work"}, "create"); });

    EXPECT_EQ(failure.exitCode, 1);
    // Only the start is compared, since git may follow the list of paths with hints of its own.
    EXPECT_TRUE(failure.text.starts_with("The following paths are ignored by one of your .gitignore files:\n"
                                         "Work\n"))
        << failure.text;
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(readBytes(root_ / "Work/Deck.zentik"), "{}");
}

TEST_F(GitWorkspaceCommitTest, ACommitRefusedByAHookFailsWithWhatTheHookSaid) {
    // The hook writes to both streams, and the failure text is expected to hold standard output
    // first, then standard error.
    writeTextFile(root_ / ".git/hooks/pre-commit",
                  "#!/bin/sh\necho 'checked out'\necho 'Refused: no commits today.' >&2\nexit 1\n");
    // Git runs a hook only if it is executable; without this the commit would go through.
    std::filesystem::permissions(root_ / ".git/hooks/pre-commit", std::filesystem::perms::owner_all);
    writeTextFile(root_ / "Deck.zentik", "{}");

    EXPECT_EQ(cliFailureOf([this] { (void)workspace_.commit({"Deck.zentik"}, "patch"); }),
              (CLIFailure{"checked out\nRefused: no commits today.\n", 1}));
    EXPECT_EQ(commitCount(root_), 0);
}

TEST_F(GitWorkspaceCommitTest, GitsTraceOnStandardErrorNeverReachesParsedOutput) {
    writeTextFile(root_ / "Decks/Deck.zentik", "{\"pages\":[]}");
    // With this set, git writes trace lines to standard error on each run, which would spoil the
    // root path or the hash if the two streams were read as one.
    ScopedEnvironmentVariable trace("GIT_TRACE", "1");

    // Opened from a subfolder, yet rootURL must be the top of the repository, and the paths given
    // to commit start from there.
    const GitWorkspace opened = GitWorkspace::open(root_ / "Decks");
    const std::string hash = opened.commit({"Decks/Deck.zentik"}, "patch");
    const workspace_git::GitRunResult shown =
        GitWorkspace::runGit({"show", hash + ":Decks/Deck.zentik"}, root_, true);

    EXPECT_EQ(opened.rootURL, root_);
    EXPECT_EQ(hash + "\n", git(root_, {"rev-parse", "--short", "HEAD"}));
    ASSERT_TRUE(shown.data.has_value());
    EXPECT_EQ(textOf(*shown.data), "{\"pages\":[]}");
    // Proves that tracing was really on; otherwise the checks above would pass without testing
    // anything.
    EXPECT_NE(shown.errorOutput.find("trace"), std::string::npos) << "git traced nothing";
}

} // namespace
} // namespace zentik::cli
