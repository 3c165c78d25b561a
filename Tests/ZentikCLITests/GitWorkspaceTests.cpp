/*
 * Checks the path from a folder or document to its repository, and from there to commits, git runs
 * and the files kept under .zentik. Lookup with open, find, resolveWorkspace or locateWorkspace
 * yields a root; relativePath turns a file into a path below that root, and hasChanges and commit
 * work on such relative paths. The tests use real git in sandbox folders and compare its own
 * reports with the results, so exact output, spaces and line breaks included, matters. Failures
 * are compared as CLIFailure values with text and exit code.
 */
#include "CLITesting.hpp"

#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Files.hpp"
#include "ZentikCLI/GitWorkspace.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;

// Provides a fresh repository and, beside it, a folder that belongs to none. The two are siblings,
// so a search upwards from outside_ does not meet repository_.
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
    // The first name has spaces at both ends and the second is not valid UTF-8. Trimming git's
    // answer would spoil the first, and reading it as text would lose the second, because runGit
    // gives empty text for such output. Only the line break that git adds may be removed.
    for (const std::string name : {" Work ", "Work\xff\xfe"}) {
        const std::filesystem::path root = sandbox_.makeFolder(name);
        git(root, {"init", "-q"});
        (void)std::filesystem::create_directories(root / "sub");
        EXPECT_EQ(GitWorkspace::open(root / "sub").rootURL, root);
    }
}

TEST_F(GitWorkspaceTest, OpenFailsForFoldersInNoWorkTree) {
    // A folder that does not exist gives the same message as one without a repository, not the
    // system's launch text. The .git folder counts as outside too, since it is not part of the
    // work tree.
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
    // A name with the .zentik extension stands for a file, so the search starts in its parent;
    // other names are tried as folders. The folder "sub" is never created, so "sub/.." has to be
    // resolved from the text alone. The result must also lose its trailing separator, because
    // paths that differ in one compare unequal.
    const std::vector<Row> rows = {
        {outside_ / "a.zentik", outside_},
        {outside_ / "sub/../a.zentik", outside_},
        {outside_ / "sub/..", outside_},
        {repository_ / "Decks/a.zentik", repository_},
        {repository_ / "Decks", repository_},
        // A project file is named in any letter case; a name without a stem is tried as a folder, and none
        // exists there.
        {repository_ / "Decks/x.ZENTIK", repository_},
        {repository_ / "Decks/.zentik", repository_ / "Decks/.zentik"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GitWorkspace::resolveWorkspace(row.location), row.expected) << row.location;
    }
}

TEST_F(GitWorkspaceTest, ResolveWorkspaceFallsBackWhenGitIsMissing) {
    ScopedEnvironmentVariable path("PATH", sandbox_.makeFolder("empty-bin").native());
    // The file lies inside a repository, but without git that cannot be found out. The answer is
    // the file's own folder, not the repository root, and no failure is raised.
    EXPECT_EQ(GitWorkspace::resolveWorkspace(repository_ / "Decks/a.zentik"), repository_ / "Decks");
}

TEST_F(GitWorkspaceTest, LocateWorkspaceKeepsTheRepositoryItFound) {
    (void)std::filesystem::create_directories(repository_ / "Decks");
    // The second member tells a repository root from a mere fallback folder, which the path alone
    // cannot show. A caller can therefore go on with the repository without a second lookup.
    EXPECT_EQ(GitWorkspace::locateWorkspace(repository_ / "Decks/a.zentik"),
              (WorkspaceLocation{repository_, GitWorkspace{repository_}}));
    EXPECT_EQ(GitWorkspace::locateWorkspace(outside_ / "a.zentik"),
              (WorkspaceLocation{outside_, std::nullopt}));

    // Set only now, because the lookups above need the real git. The same file then gives Decks
    // and no repository.
    ScopedEnvironmentVariable path("PATH", sandbox_.makeFolder("empty-bin").native());
    EXPECT_EQ(GitWorkspace::locateWorkspace(repository_ / "Decks/a.zentik"),
              (WorkspaceLocation{repository_ / "Decks", std::nullopt}));
}

// These paths exist nowhere on disk, so the text alone must decide. For example, "/a/b/../b/x"
// becomes "/a/b/x", and taking off the root "/a/b" leaves "x". The root itself gives an empty
// string, not ".".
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
    // The comparison goes by whole path components: "/a/bc" begins with the characters of "/a/b"
    // but is not below it. Letter case counts, and a parent of the root is outside as well. The
    // message repeats the path as it was passed, so ".." stays in it.
    for (const std::string file : {"/a/bc/x.zentik", "/a/b/../bc/x.zentik", "/a/B/x.zentik", "/a"}) {
        EXPECT_EQ(cliFailureOf([&] { (void)workspace.relativePath(file); }),
                  (CLIFailure{"Path is outside Git workspace: " + file, 1}));
    }
}

// The root is as git reports it, links resolved; a file reached through a linked folder still lies below it.
TEST_F(GitWorkspaceTest, RelativePathsCompareRealLocationsWhenTheTextDiffers) {
    const GitWorkspace workspace = GitWorkspace::open(repository_);
    std::filesystem::create_directory_symlink(repository_, outside_ / "Linked");
    // The link is made before its target exists, which a symbolic link allows; the next line then
    // creates the target.
    std::filesystem::create_symlink(repository_ / "Decks/x.zentik", outside_ / "alias.zentik");
    writeTextFile(repository_ / "Decks/x.zentik", "{}");
    EXPECT_EQ(workspace.relativePath(outside_ / "Linked/Decks/x.zentik"), "Decks/x.zentik");
    // This file does not exist, so it cannot be resolved as a whole. Resolving the existing folder
    // and adding the name must be enough, or a document could not be placed before its first save.
    EXPECT_EQ(workspace.relativePath(outside_ / "Linked/Decks/new.zentik"), "Decks/new.zentik");
    EXPECT_EQ(workspace.relativePath(outside_ / "Linked"), "");
    // Here the file itself is the link, so the result names its target and not "alias.zentik".
    EXPECT_EQ(workspace.relativePath(outside_ / "alias.zentik"), "Decks/x.zentik");
    EXPECT_EQ(cliFailureOf([&] { (void)workspace.relativePath(outside_ / "other.zentik"); }),
              (CLIFailure{"Path is outside Git workspace: " + (outside_ / "other.zentik").native(), 1}));
}

// git passes over a `.git` it cannot use; the tool must not take the repository above for the workspace's.
TEST_F(GitWorkspaceTest, AWorkspaceWithAnUnusableRepositoryOfItsOwnIsInNone) {
    const std::filesystem::path workspace = sandbox_.makeFolder("Repository/Deck");
    // A .git folder with nothing but an unreadable HEAD is no repository to git, which then
    // searches further up and would settle on Repository.
    writeTextFile(workspace / ".git/HEAD", "not a reference");
    const std::string head = git(repository_, {"status", "--porcelain", "--untracked-files=all"});

    EXPECT_EQ(GitWorkspace::find(workspace), std::nullopt);
    // The obstacle also counts when it lies above the folder asked for: Sub has no .git of its
    // own, but Deck does.
    EXPECT_EQ(GitWorkspace::find(sandbox_.makeFolder("Repository/Deck/Sub")), std::nullopt);
    // Creating is refused too. A new repository here would write over what is left of the old one,
    // so the HEAD file is compared afterwards.
    EXPECT_EQ(cliFailureOf([&] { (void)openOrCreateRepository(workspace); }),
              (CLIFailure{"No Git repository found for " + workspace.native() + ".", 1}));
    EXPECT_EQ(readBytes(workspace / ".git/HEAD"), "not a reference");
    // The counterpart: a folder with no .git of its own still belongs to the repository above it.
    EXPECT_EQ(GitWorkspace::find(sandbox_.makeFolder("Repository/Other")), GitWorkspace{repository_});
}

TEST_F(GitWorkspaceTest, AWriteLockHeldElsewhereEndsTheWaitWithItsPath) {
    // Kept in a named variable so that it lives through the second request. Both requests come
    // from the same process, so the lock has to exclude its own process as well.
    const WorkspaceWriteLock held = takeWorkspaceWriteLock(repository_);
    const std::string lockPath = (repository_ / ".zentik/zentik.lock").native();
    // The short limit keeps the test quick, and the message gives it in seconds: 100 milliseconds
    // read as 0.1.
    EXPECT_EQ(
        cliFailureOf([&] { (void)takeWorkspaceWriteLock(repository_, std::chrono::milliseconds(100)); }),
        (CLIFailure{"Another zentik run is writing this workspace: its lock '" + lockPath +
                        "' stayed taken for 0.1 seconds. Try again when that run has finished.",
                    1}));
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
    // A deleted file counts as a change, although nothing is left at the path to compare.
    std::filesystem::remove(repository_ / "a.zentik");
    EXPECT_TRUE(workspace.hasChanges({"a.zentik"}));
}

// Adds a workspace and two views of git's state to a new repository. The workspace is built from
// the path alone, before SetUp runs git init, so the repository need not exist at that moment. The
// repository starts without commits, which makes a test's first commit the root commit.
class GitWorkspaceCommitTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    std::filesystem::path root_ = sandbox_.makeFolder("Repository");
    GitWorkspace workspace_{root_};

    void SetUp() override { git(root_, {"init", "-q"}); }

    // The empty format drops the commit header, leaving one line per file: a status letter, a tab
    // and the path, such as "A\tDeck.zentik".
    std::string committedFiles() const { return git(root_, {"show", "--name-status", "--format=", "HEAD"}); }
    // Compares the index with HEAD, so it lists what is staged and not yet committed.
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
    // A change outside the given paths must not count as something to commit, nor be swept into a
    // commit.
    writeTextFile(root_ / "b.zentik", "changed elsewhere");

    EXPECT_EQ(cliFailureOf([this] { (void)workspace_.commit({"a.zentik"}, "message"); }),
              (CLIFailure{"No changes to commit.", 1}));
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(GitWorkspaceCommitTest, CommitsAsZentikWithTheMessageUnchangedWhateverTheUserSet) {
    // Git lets these variables win over user.name and user.email from its configuration, so
    // setting the identity through configuration alone would not pass.
    ScopedEnvironmentVariable authorName("GIT_AUTHOR_NAME", "Env Author");
    ScopedEnvironmentVariable authorEmail("GIT_AUTHOR_EMAIL", "env-author@example.com");
    ScopedEnvironmentVariable committerName("GIT_COMMITTER_NAME", "Env Committer");
    ScopedEnvironmentVariable committerEmail("GIT_COMMITTER_EMAIL", "env-committer@example.com");
    // The quotes, the semicolon and the apostrophes would be changed or split if the message went
    // through a shell, so it must reach git as a single argument.
    const std::string message = "Move the \"hero\" card; don't touch 'Deck 2'";
    // The first commit of the repository, of a file that status would not list as untracked.
    writeTextFile(root_ / "Deck.zentik", "{}");

    const std::string hash = workspace_.commit({"Deck.zentik"}, message);

    // commit returns the abbreviated hash without a line break, while git prints one, hence the
    // added "\n".
    EXPECT_EQ(hash + "\n", git(root_, {"rev-parse", "--short", "HEAD"}));
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%an <%ae>|%cn <%ce>"}),
              "Zentik <zentik@localhost>|Zentik <zentik@localhost>\n");
    // The stored message ends in one line break, and git log adds another after the entry.
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%B"}), message + "\n\n");
    EXPECT_EQ(committedFiles(), "A\tDeck.zentik\n");
    // The identity must hold for this one commit only and not be saved in the repository, where it
    // would also mark the user's later commits.
    EXPECT_EQ(git(root_, {"config", "--local", "--list"}).find("user."), std::string::npos);
}

TEST_F(GitWorkspaceCommitTest, CommitsOnlyTheGivenPathsAndLeavesTheUsersStagingAlone) {
    writeTextFile(root_ / "notes.txt", "notes");
    commitAll(root_, "user's own work");
    writeTextFile(root_ / "notes.txt", "unfinished");
    writeTextFile(root_ / "secret.env", "TOKEN=1");
    // Staged by the user but not under Work. A plain git commit would take the whole index and
    // this file with it.
    git(root_, {"add", "secret.env"});
    writeTextFile(root_ / "Work/Deck.zentik", "{}");
    writeTextFile(root_ / "Work/AGENTS.md", "guide");

    (void)workspace_.commit({"Work"}, "zentik: create project Deck");

    // A folder stands for the files below it, new ones included; git lists them sorted by path.
    EXPECT_EQ(committedFiles(), "A\tWork/AGENTS.md\nA\tWork/Deck.zentik\n");
    EXPECT_EQ(stagedFiles(), "A\tsecret.env\n");
    // The space before M means the change is in the work tree only: commit has not staged it.
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--", "notes.txt"}), " M notes.txt\n");
}

// As a git pattern, "a[1].zentik" matches "a1.zentik" and not the file with the brackets in its
// name. Taken that way, the commit would hold the wrong file.
TEST_F(GitWorkspaceCommitTest, PathsAreLiteralNotPatterns) {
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
    std::filesystem::remove(root_ / "a.zentik");

    (void)workspace_.commit({"a.zentik", "b.zentik"}, "remove");

    // b.zentik was also named but has not changed, so it does not appear in the commit and causes
    // no failure.
    EXPECT_EQ(committedFiles(), "D\ta.zentik\n");
}

TEST_F(GitWorkspaceCommitTest, AFolderTheRepositoryIgnoresFailsAtStagingAndKeepsItsFiles) {
    writeTextFile(root_ / ".gitignore", "Work/\n");
    commitAll(root_, "ignore");
    writeTextFile(root_ / "Work/Deck.zentik", "{}");

    const CLIFailure failure = cliFailureOf([this] { (void)workspace_.commit({"Work"}, "create"); });

    EXPECT_EQ(failure.exitCode, 1);
    // Only the beginning is compared, because git may add advice after the list of ignored paths.
    EXPECT_TRUE(failure.text.starts_with("The following paths are ignored by one of your .gitignore files:\n"
                                         "Work\n"))
        << failure.text;
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(readBytes(root_ / "Work/Deck.zentik"), "{}");
}

TEST_F(GitWorkspaceCommitTest, ACommitRefusedByAHookFailsWithWhatTheHookSaid) {
    writeTextFile(root_ / ".git/hooks/pre-commit",
                  "#!/bin/sh\necho 'checked out'\necho 'Refused: no commits today.' >&2\nexit 1\n");
    // Git skips a hook that is not executable, and the commit would then succeed.
    std::filesystem::permissions(root_ / ".git/hooks/pre-commit", std::filesystem::perms::owner_all);
    writeTextFile(root_ / "Deck.zentik", "{}");

    // The hook writes one line to each stream. Both have to reach the user, in the order they were
    // printed.
    EXPECT_EQ(cliFailureOf([this] { (void)workspace_.commit({"Deck.zentik"}, "patch"); }),
              (CLIFailure{"checked out\nRefused: no commits today.\n", 1}));
    EXPECT_EQ(commitCount(root_), 0);
}

TEST_F(GitWorkspaceCommitTest, GitsTraceOnStandardErrorNeverReachesParsedOutput) {
    writeTextFile(root_ / "Decks/Deck.zentik", "{\"pages\":[]}");
    // Makes git write trace lines to standard error on each run. If the two streams were joined,
    // those lines would end up in the root path, the hash or the document read below.
    ScopedEnvironmentVariable trace("GIT_TRACE", "1");

    const GitWorkspace opened = GitWorkspace::open(root_ / "Decks");
    const std::string hash = opened.commit({"Decks/Deck.zentik"}, "patch");
    const workspace_git::GitRunResult shown =
        GitWorkspace::runGit({"show", hash + ":Decks/Deck.zentik"}, root_, true);

    EXPECT_EQ(opened.rootURL, root_);
    EXPECT_EQ(hash + "\n", git(root_, {"rev-parse", "--short", "HEAD"}));
    ASSERT_TRUE(shown.data.has_value());
    EXPECT_EQ(textOf(*shown.data), "{\"pages\":[]}");
    // Guards the test itself: without a trace in the error stream, the checks above would prove
    // nothing.
    EXPECT_NE(shown.errorOutput.find("trace"), std::string::npos) << "git traced nothing";
}

constexpr const char* kGitMissing =
    "Git is not available. Install Git before using Zentik checkpoints and recovery.";

class GitWorkspaceRunTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

TEST_F(GitWorkspaceRunTest, AGitThatCannotStartGivesStatusOneAndTheLaunchText) {
    // The missing folder stops the launch, so there are no bytes even though the last argument
    // asks for them. The system's text takes the place of git's output.
    const workspace_git::GitRunResult result = GitWorkspace::runGit({"--version"}, root_ / "missing", true);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "No such file or directory");
    EXPECT_FALSE(result.data.has_value());
}

TEST_F(GitWorkspaceRunTest, ShowOfALargeBlobCompletesWithItsExactBytes) {
    // Five mebibytes are far more than a pipe usually holds. A runner that waited for git to end
    // before reading would wait forever, as git would be blocked writing.
    std::string blob(5 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < blob.size(); ++i) {
        blob[i] = static_cast<char>('a' + i % 23);
    }
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "big.zentik", blob);
    commitAll(root_, "big");

    const workspace_git::GitRunResult result = GitWorkspace::runGit({"show", "HEAD:big.zentik"}, root_, true);
    EXPECT_EQ(result.status, 0);
    ASSERT_TRUE(result.data.has_value());
    // Compared inside EXPECT_TRUE so that a failure prints the size and not megabytes of text.
    EXPECT_TRUE(textOf(*result.data) == blob) << "size " << result.data->size();
}

TEST_F(GitWorkspaceRunTest, OutputThatIsNotUTF8IsEmptyTextButKeepsItsBytes) {
    const std::string bytes("\xff\xfe\x00zentik\xc3", 10);
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "blob.bin", bytes);
    commitAll(root_, "blob");

    const workspace_git::GitRunResult result = GitWorkspace::runGit({"show", "HEAD:blob.bin"}, root_, true);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    ASSERT_TRUE(result.data.has_value());
    EXPECT_EQ(textOf(*result.data), bytes);
    // Without the last argument no bytes are kept, even when the run succeeds.
    EXPECT_FALSE(GitWorkspace::runGit({"show", "HEAD:blob.bin"}, root_).data.has_value());
}

TEST_F(GitWorkspaceRunTest, AGitEndedByASignalGivesANonZeroStatus) {
    // $$ is the shell's own process number, so the script dies by a signal and leaves no exit code
    // that could be passed on as the status.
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
    // The three calls must give the same message. In particular, open must not claim that the
    // folder has no repository when git could not be asked.
    EXPECT_EQ(cliFailureOf([] { GitWorkspace::ensureGitAvailable(); }), (CLIFailure{kGitMissing, 1}));
    EXPECT_EQ(cliFailureOf([this] { (void)GitWorkspace::open(root_); }), (CLIFailure{kGitMissing, 1}));
    EXPECT_EQ(cliFailureOf([this] { (void)openOrCreateRepository(root_); }), (CLIFailure{kGitMissing, 1}));
    EXPECT_FALSE(std::filesystem::exists(root_ / ".git"));
}

TEST_F(GitWorkspaceRunTest, AHomeFolderThatIsGoneIsNotTakenForMissingGit) {
    // A missing working folder and a missing program can end in the same system error, so the
    // check must not depend on the home folder being there.
    ScopedEnvironmentVariable home("HOME", (sandbox_.path() / "gone").native());
    EXPECT_NO_THROW(GitWorkspace::ensureGitAvailable());
}

// Uses a plain folder without git init: the marker and the quarantine copies work on files alone.
class WorkspaceFilesTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

TEST_F(WorkspaceFilesTest, TheMarkerIsWrittenOnceAndNeverRestored) {
    const std::filesystem::path marker = root_ / ".zentik/git-managed";
    workspace_git::markGitManagedWorkspace(root_);
    workspace_git::markGitManagedWorkspace(root_);
    EXPECT_EQ(readBytes(marker), "Zentik manages this workspace with Git checkpoints.\n");
    EXPECT_EQ(std::filesystem::file_size(marker), 52u);

    // An existing marker is left alone whatever it contains, so a user's edit survives later runs.
    writeTextFile(marker, "edited by hand");
    workspace_git::markGitManagedWorkspace(root_);
    EXPECT_EQ(readBytes(marker), "edited by hand");
}

TEST_F(WorkspaceFilesTest, AMarkerThatCannotBeWrittenFailsWithTheFileSystemsError) {
    // With a file of that name in the way, the folder for the marker cannot be created. The error
    // arrives as a FileError, not as a CLIFailure.
    writeTextFile(root_ / ".zentik", "a file where the folder belongs");
    EXPECT_THROW(workspace_git::markGitManagedWorkspace(root_), FileError);
}

TEST_F(WorkspaceFilesTest, QuarantineCopiesBelowATimestampFolderAndNeverOverwritesAnEarlierCopy) {
    const GitWorkspace workspace{root_};
    // The time stands still, so the copies below compete for the same folder name. Colons in the
    // time become hyphens there.
    const FixedClock clock(TimePoint(std::chrono::seconds(1773480413))); // 2026-03-14T09:26:53Z
    writeTextFile(root_ / "Decks/a.zentik", "broken a");
    writeTextFile(root_ / "b.zentik", "broken b");
    const std::filesystem::path broken = root_ / ".zentik/recovery/broken";

    struct Row {
        std::filesystem::path file;
        std::filesystem::path expected;
        std::string bytes;
    };
    // The suffix depends on the file and not on the folder. The second and third copy of a.zentik
    // move on to -2 and -3, while b.zentik still fits into the first folder, which holds no file
    // of that name. The path below the root is kept under the timestamp.
    const std::vector<Row> rows = {
        {root_ / "Decks/a.zentik", broken / "2026-03-14T09-26-53Z/Decks/a.zentik", "broken a"},
        {root_ / "Decks/a.zentik", broken / "2026-03-14T09-26-53Z-2/Decks/a.zentik", "broken again"},
        {root_ / "Decks/a.zentik", broken / "2026-03-14T09-26-53Z-3/Decks/a.zentik", "and again"},
        {root_ / "b.zentik", broken / "2026-03-14T09-26-53Z/b.zentik", "broken b"},
    };
    for (const Row& row : rows) {
        writeTextFile(row.file, row.bytes);
        EXPECT_EQ(quarantine(row.file, workspace, clock), row.expected);
        EXPECT_EQ(readBytes(row.file), row.bytes) << "the file stays in place";
    }
    // Read again after the last copy, since only then would an overwritten earlier copy show.
    for (const Row& row : rows) {
        EXPECT_EQ(readBytes(row.expected), row.bytes) << row.expected;
    }
}

TEST_F(WorkspaceFilesTest, QuarantineRefusesAFileOutsideTheRoot) {
    const std::filesystem::path outside = sandbox_.path() / "Other/a.zentik";
    writeTextFile(outside, "x");
    EXPECT_EQ(cliFailureOf([&] { (void)quarantine(outside, GitWorkspace{root_}); }),
              (CLIFailure{"Path is outside Git workspace: " + outside.native(), 1}));
    // The refusal comes before any folder is made, so a rejected file leaves no trace in the
    // workspace.
    EXPECT_FALSE(std::filesystem::exists(root_ / ".zentik"));
}

} // namespace
} // namespace zentik::cli
