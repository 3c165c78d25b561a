/*
 * Exercises how a workspace gets, checks and repairs the Git repository that holds its
 * checkpoints. Three service calls are played against each other: the check only reports,
 * preparing starts tracking but leaves a lost or broken repository alone, and repairing builds a
 * new one where needed and commits what is pending. The marker file .zentik/git-managed links
 * them, since it separates a folder that was never tracked from one whose repository has vanished.
 * The clock is fixed, so backup names are predictable, and fake git programs on PATH supply
 * warnings, failures and a log of runs.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"

#include "DuzaziDurOred/Git/GitTracking.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"

#include "DuzaziDurOredTests/GitTestSupport.hpp"
#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"
#include "Platform/Files.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zentik {
namespace {

using test_support::commitAll;
using test_support::commitCount;
using test_support::git;
using test_support::GitSandbox;
using test_support::makeFakeGit;
using test_support::makeLoggingGit;
using test_support::readBytes;
using test_support::realGitProgram;
using test_support::ScopedEnvironmentVariable;
using test_support::snapshotOf;
using test_support::writeTextFile;
using Kind = ZentikGitTrackingIssue::Kind;

constexpr const char* kMarkerText = "Zentik manages this workspace with Git checkpoints.\n";
// Names the backup itself, not a folder around it: a broken .git is moved here whole, whether it
// is a file or a folder. It has no trailing slash because a second backup in the same second
// appends -2 to the name.
constexpr const char* kBackupFolder = ".zentik/git-recovery/git-backups/2024-05-06T07-08-09Z";

// Fixture with one empty workspace folder and a service on a fixed clock; sandbox_ and clock_ are
// declared before the members built from them. issue(), prepare() and repair() return an empty
// optional when no problem remains, so a test reads as a sequence of these calls with the disk
// inspected in between.
class GitTrackingTest : public ::testing::Test {
  protected:
    std::optional<ZentikGitTrackingIssue> issue() const {
        return service_.gitTrackingIssue(ZentikWorkspace(root_));
    }
    std::optional<ZentikGitTrackingIssue> prepare() const { return service_.prepareGitTracking(root_); }
    std::optional<ZentikGitTrackingIssue> repair() const {
        return service_.repairGitTracking(ZentikWorkspace(root_));
    }

    // Author, committer and message of the newest commit, and the files it holds.
    std::string headCommit() const { return git(root_, {"log", "-1", "--format=%an <%ae>|%cn <%ce>|%s"}); }
    std::string headFiles() const { return git(root_, {"ls-tree", "-r", "--name-only", "HEAD"}); }

    GitSandbox sandbox_;
    FixedClock clock_{test_support::firstInstant()};
    ZentikWorkspaceService service_{clock_};
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

// The parameter says whether foreign identities are in force: true adds a global configuration and
// two environment variables, false leaves the sandbox as it is.
class GitTrackingStartTest : public GitTrackingTest, public ::testing::WithParamInterface<bool> {};

// The user's own configuration and environment name other people; the checkpoint is still Zentik's.
TEST_P(GitTrackingStartTest, AnEmptyFolderGetsARepositoryTheMarkerAndOneCheckpoint) {
    // Declared outside the if so that the variables stay set for the whole test and not just for
    // the block that fills them.
    std::optional<ScopedEnvironmentVariable> author;
    std::optional<ScopedEnvironmentVariable> committer;
    if (GetParam()) {
        sandbox_.writeGlobalConfig(test_support::hostileGitConfig);
        author.emplace("GIT_AUTHOR_NAME", "Environment Author");
        committer.emplace("GIT_COMMITTER_EMAIL", "environment@example.com");
    }

    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".git"));
    EXPECT_EQ(readBytes(root_ / ".zentik/git-managed"), kMarkerText);
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(headCommit(),
              "Zentik <zentik@localhost>|Zentik <zentik@localhost>|zentik: start project tracking\n");
    EXPECT_EQ(headFiles(), ".zentik/git-managed\n");
    // The identity is given per command; nothing is written into the repository's configuration.
    const std::string localConfig = git(root_, {"config", "--local", "--list"});
    for (const char* key : {"user.", "author.", "committer."}) {
        EXPECT_EQ(localConfig.find(key), std::string::npos) << localConfig;
    }
    EXPECT_EQ(issue(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Configurations, GitTrackingStartTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Hostile" : "Clean"); });

// A repository that already has a commit is not given another one. The marker is added but left
// untracked, the count stays at one, and the missing marker is not reported as an issue
// beforehand.
TEST_F(GitTrackingTest, ARepositoryWithoutMarkerOnlyGainsTheMarker) {
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "notes.txt", "notes");
    commitAll(root_, "mine");

    EXPECT_EQ(issue(), std::nullopt);
    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(readBytes(root_ / ".zentik/git-managed"), kMarkerText);
    EXPECT_EQ(commitCount(root_), 1);
    // The untracked mode is given explicitly, and normal folds a wholly untracked folder into one
    // entry, so .zentik/ appears instead of the marker's own path.
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--untracked-files=normal"}), "?? .zentik/\n");
}

TEST_F(GitTrackingTest, ALostRepositoryIsReportedLeftAloneAndRepairedWithANewHistory) {
    ASSERT_EQ(prepare(), std::nullopt);
    writeTextFile(root_ / "notes.txt", "notes");
    // Only .git goes. The marker stays behind and is what makes this a folder that lost its
    // repository; without it, prepare() would start tracking as it does in an empty folder.
    std::filesystem::remove_all(root_ / ".git");

    const ZentikGitTrackingIssue missing(
        Kind::repositoryMissing, root_,
        "This Zentik project was tracked with Git, but its `.git` folder is missing.", true);
    EXPECT_EQ(issue(), missing);
    const auto before = snapshotOf(root_);
    EXPECT_EQ(prepare(), missing);
    EXPECT_EQ(snapshotOf(root_), before);

    // The old commits are not brought back: the count is one again, and that commit takes in the
    // files present, here notes.txt as well as the marker.
    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(headFiles(), ".zentik/git-managed\nnotes.txt\n");
    EXPECT_EQ(issue(), std::nullopt);
}

// One way for .git to be unusable: a folder with a senseless HEAD, or a file that points to a
// repository that does not exist. isFolder also decides where the broken text is found again after
// the move.
struct BrokenRepositoryCase {
    const char* name;
    bool isFolder;
};

void PrintTo(const BrokenRepositoryCase& row, std::ostream* stream) {
    *stream << row.name;
}

class GitTrackingBrokenTest : public GitTrackingTest,
                              public ::testing::WithParamInterface<BrokenRepositoryCase> {
  protected:
    void breakRepository() const {
        if (GetParam().isFolder) {
            writeTextFile(root_ / ".git/HEAD", "not a reference");
        } else {
            writeTextFile(root_ / ".git", "gitdir: /nowhere/at/all\n");
        }
    }
    // What was moved aside, read back: the file's text or the folder's HEAD.
    std::string backupText(const std::filesystem::path& backup) const {
        return readBytes(GetParam().isFolder ? backup / "HEAD" : backup);
    }
    std::string brokenText() const {
        return GetParam().isFolder ? "not a reference" : "gitdir: /nowhere/at/all\n";
    }
};

// Report, refusal, repair and a second repair in one workspace, for both kinds of damage. The
// check and prepare() must agree and leave the snapshot unchanged; repair() then moves the broken
// .git aside, starts a new repository and commits the user's file without altering its text.
TEST_P(GitTrackingBrokenTest, IsReportedLeftAloneAndRepairedWithTheBrokenOneKept) {
    writeTextFile(root_ / "design.txt", "design");
    breakRepository();

    const ZentikGitTrackingIssue broken(Kind::repositoryBroken, root_,
                                        "This Zentik project's Git repository exists but is not usable.",
                                        true);
    EXPECT_EQ(issue(), broken);
    const auto before = snapshotOf(root_);
    EXPECT_EQ(prepare(), broken);
    EXPECT_EQ(snapshotOf(root_), before);

    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(backupText(root_ / kBackupFolder), brokenText());
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".git"));
    EXPECT_EQ(issue(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(headCommit(),
              "Zentik <zentik@localhost>|Zentik <zentik@localhost>|zentik: start project tracking\n");
    EXPECT_EQ(readBytes(root_ / "design.txt"), "design");
    // The moved-aside repository stays out of the checkpoint, through the repository's own exclude list.
    EXPECT_EQ(headFiles(), ".zentik/git-managed\ndesign.txt\n");
    EXPECT_EQ(readBytes(root_ / ".git/info/exclude").find("/.zentik/git-recovery/\n") != std::string::npos,
              true);
    EXPECT_FALSE(std::filesystem::exists(root_ / ".gitignore"));

    // Broken again within the same second: the earlier backup is kept and the new one goes beside it.
    std::filesystem::remove_all(root_ / ".git");
    // The repaired repository had to be removed first: in the file case, .git could not be written
    // as a file while a folder of that name stood there.
    breakRepository();
    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(backupText(root_ / kBackupFolder), brokenText());
    EXPECT_EQ(backupText(root_ / (std::string(kBackupFolder) + "-2")), brokenText());
    EXPECT_EQ(headFiles(), ".zentik/git-managed\ndesign.txt\n");
}

TEST_F(GitTrackingTest, KeptCopiesStayOutOfCheckpointsAndTheUsersIgnoreFilesAreUntouched) {
    writeTextFile(root_ / "design.txt", "design");
    writeTextFile(root_ / ".gitignore", "*.log\n");
    writeTextFile(root_ / ".zentik/recovery/broken/2024-05-06T07-08-09Z/deck.zentik", "{}");
    writeTextFile(root_ / ".zentik/guidance-backups/2024-05-06T07-08-09Z/AGENTS.md", "old");
    writeTextFile(root_ / ".zentik/git-recovery/git-backups/2024-05-06T07-08-09Z/HEAD", "old");
    git(root_, {"init", "-q"});
    // This exclude file already names one of the folders and ends without a line break. Repairing
    // has to close that line first, or the next pattern would be glued to it, and then append just
    // the missing entries: recovery/ appears once, and four others follow.
    writeTextFile(root_ / ".git/info/exclude", "# mine\n/.zentik/recovery/");

    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(headFiles(), ".gitignore\n.zentik/git-managed\ndesign.txt\n");
    EXPECT_EQ(readBytes(root_ / ".gitignore"), "*.log\n");
    EXPECT_EQ(readBytes(root_ / ".git/info/exclude"),
              "# mine\n/.zentik/recovery/\n/.zentik/git-recovery/\n"
              "/.zentik/guidance-backups/\n/.zentik/zentik.lock\n/.zentik/git-start-pending\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, GitTrackingBrokenTest,
                         ::testing::Values(BrokenRepositoryCase{"GitFile", false},
                                           BrokenRepositoryCase{"CorruptFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A workspace inside another repository (a home folder kept in Git, say), opened directly or through a link
// from elsewhere: its own broken `.git` is reported as broken, and repairing it stages and commits nothing in
// the repository above.
// A ':' in a folder above cannot split anything: git is pointed at the workspace's own `.git`.
TEST_F(GitTrackingTest, ABrokenRepositoryInsideAnotherOneIsNeverTakenForThatOne) {
    for (const std::string parent : {"Plain", "a:b"}) {
        const std::filesystem::path outer = sandbox_.makeFolder(parent + "/Outer");
        git(outer, {"init", "-q"});
        const std::filesystem::path real = sandbox_.makeFolder(parent + "/Outer/Work");
        const std::filesystem::path link = sandbox_.makeFolder(parent + "/Links") / "Work";
        std::filesystem::create_directory_symlink(real, link);

        for (const std::filesystem::path& root : {real, link}) {
            SCOPED_TRACE(root.native());
            // The link leads to the same folder, so the second round has to remove the repository
            // that the first one repaired before it can break it anew.
            std::filesystem::remove_all(real / ".git");
            writeTextFile(real / "design.txt", "design");
            // Git's own search passes over a .git folder like this one and goes on upwards, where
            // it would find the repository in Outer.
            writeTextFile(real / ".git/HEAD", "not a reference");
            const ZentikWorkspace workspace(root);

            // The issue names the path the caller gave: opened through the link, it holds the link
            // and not the folder behind it.
            EXPECT_EQ(service_.gitTrackingIssue(workspace), ZentikGitTrackingIssue::repositoryBroken(root));
            EXPECT_EQ(service_.prepareGitTracking(root), ZentikGitTrackingIssue::repositoryBroken(root));
            EXPECT_EQ(service_.repairGitTracking(workspace), std::nullopt);
            // The repaired workspace has a first commit of its own, while Outer still has neither
            // index entries nor commits on any ref.
            EXPECT_EQ(commitCount(real), 1);
            EXPECT_EQ(git(real, {"ls-tree", "--name-only", "HEAD", "design.txt"}), "design.txt\n");
            EXPECT_EQ(git(outer, {"ls-files"}), "");
            EXPECT_EQ(git(outer, {"rev-list", "--all"}), "");
        }
    }
}

TEST_F(GitTrackingTest, RepairingAHealthyRepositoryCommitsWhatIsPending) {
    ASSERT_EQ(prepare(), std::nullopt);
    const std::string firstCommit = git(root_, {"rev-parse", "HEAD"});
    writeTextFile(root_ / "notes.txt", "notes");

    // The existing history is continued: the earlier commit becomes the parent of the new one,
    // which carries the same message as a start. No backup folder appears, because nothing had to
    // be moved aside.
    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 2);
    EXPECT_EQ(git(root_, {"rev-parse", "HEAD~1"}), firstCommit);
    EXPECT_EQ(headCommit(),
              "Zentik <zentik@localhost>|Zentik <zentik@localhost>|zentik: start project tracking\n");
    EXPECT_EQ(headFiles(), ".zentik/git-managed\nnotes.txt\n");
    EXPECT_FALSE(std::filesystem::exists(root_ / ".zentik/git-recovery"));

    // With nothing pending there is nothing to commit, and that is no failure.
    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 2);
}

// A git that warns on standard error at every command: the warnings must not look like pending changes,
// which would force a commit with nothing staged.
TEST_F(GitTrackingTest, WarningsOfGitNeitherLookLikeChangesNorFailTracking) {
    const std::filesystem::path wrapper =
        makeFakeGit(sandbox_.path() / "warning-git",
                    "echo 'warning: something odd' >&2\nexec '" + realGitProgram() + "' \"$@\"\n");
    const ScopedEnvironmentVariable path("PATH", wrapper.native() + ":" + std::getenv("PATH"));

    // The real git still does the work, so the checkpoint is made as usual. The repair() that
    // follows is where a warning mistaken for a status line would show, since nothing is pending
    // by then.
    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 1);
    EXPECT_EQ(repair(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(GitTrackingTest, WithoutGitEveryOperationReportsItAndWritesNothing) {
    // PATH holds a single empty folder, so no git can be found. Even repair() returns the issue
    // instead of throwing, and the issue's last argument is false, as a repair could not supply
    // the missing program.
    const std::filesystem::path emptyPath = sandbox_.makeFolder("empty-path");
    const ScopedEnvironmentVariable path("PATH", emptyPath.native());
    writeTextFile(root_ / "design.txt", "design");
    const auto before = snapshotOf(root_);

    const ZentikGitTrackingIssue unavailable(
        Kind::gitUnavailable, root_,
        "Git is not available on this computer, so Zentik cannot create local checkpoints for this project.",
        false);
    EXPECT_EQ(issue(), unavailable);
    EXPECT_EQ(prepare(), unavailable);
    EXPECT_EQ(repair(), unavailable);
    EXPECT_EQ(snapshotOf(root_), before);
}

// Opening takes the issue from preparing instead of asking git again; it must be the one the check reports.
TEST_F(GitTrackingTest, PreparingForTheIssueReportsWhatTheCheckFindsAfterwards) {
    struct Row {
        const char* name;
        void (*arrange)(const std::filesystem::path& root);
        std::optional<Kind> kind;
    };
    const Row rows[] = {
        {"fresh", [](const std::filesystem::path&) {}, std::nullopt},
        {"unmarked",
         [](const std::filesystem::path& root) {
             git(root, {"init", "-q"});
         },
         std::nullopt},
        {"lost",
         [](const std::filesystem::path& root) { writeTextFile(root / ".zentik/git-managed", kMarkerText); },
         Kind::repositoryMissing},
        {"broken",
         [](const std::filesystem::path& root) { writeTextFile(root / ".git", "gitdir: /nowhere\n"); },
         Kind::repositoryBroken},
    };
    for (const Row& row : rows) {
        const std::filesystem::path root = sandbox_.makeFolder(std::string("Work-") + row.name);
        row.arrange(root);
        const std::optional<ZentikGitTrackingIssue> prepared = service_.prepareGitTrackingForIssue(root);
        EXPECT_EQ(prepared, service_.gitTrackingIssue(ZentikWorkspace(root))) << row.name;
        // Comparing the two calls would not notice both being wrong in the same way, so the kind
        // is checked against the row too.
        EXPECT_EQ(prepared ? std::optional<Kind>(prepared->kind) : std::nullopt, row.kind) << row.name;
    }
}

// Opening a tracked workspace runs git once: a usable repository proves git is there, and the top level it
// names is the document's write lock root, for which git need not be asked again.
TEST_F(GitTrackingTest, OpeningATrackedWorkspaceRunsGitOnce) {
    // Tracking is started before the wrapper is on PATH, because creating the repository and its
    // first commit takes git runs that do not belong in the log.
    ASSERT_EQ(prepare(), std::nullopt);
    const std::filesystem::path log = sandbox_.path() / "git-runs.log";
    const std::filesystem::path loggingGit = makeLoggingGit(sandbox_.path() / "logging-git", log);
    const ScopedEnvironmentVariable path("PATH", loggingGit.native() + ":" + std::getenv("PATH"));

    const workspace_git::GitTrackingPreparation prepared =
        workspace_git::prepareGitTrackingWithIssue(root_, clock_);
    EXPECT_EQ(prepared.issueMet, std::nullopt);
    EXPECT_EQ(prepared.remainingIssue, std::nullopt);
    EXPECT_EQ(prepared.repositoryTopLevel, std::optional(root_));
    // Given the top level, this call must answer without a git run of its own; the log is read
    // after it and would show one.
    EXPECT_EQ(workspace_git::writeLockRootForDocument(root_ / "poster.zentik", prepared.repositoryTopLevel),
              root_);
    // A single command does both jobs: it prints the top level of the repository and tests whether
    // HEAD resolves to a commit.
    const std::string repositoryTest = "rev-parse --show-toplevel --verify -q HEAD\n";
    EXPECT_EQ(readBytes(log), repositoryTest);

    // The separate check costs one run of the same command; the log grows by appending, so the
    // line is now there twice.
    EXPECT_EQ(issue(), std::nullopt);
    EXPECT_EQ(readBytes(log), repositoryTest + repositoryTest);
}

// A HOME that no longer exists is not a missing git.
TEST_F(GitTrackingTest, AStaleHomeFolderStillFindsGit) {
    const ScopedEnvironmentVariable home("HOME", (sandbox_.path() / "gone").native());
    EXPECT_EQ(prepare(), std::nullopt);
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(GitTrackingTest, AFailingStepOfStartingTrackingIsReportedWithItsText) {
    struct Row {
        const char* name;
        const char* script;
        const char* message;
    };
    // Both scripts answer --version with success, so git counts as present, and fail at everything
    // else, so init breaks. Without any output the message falls back to naming the step;
    // otherwise standard output is quoted first and standard error after it, line breaks included.
    const Row rows[] = {
        {"silent", "case \"$1\" in --version) exit 0 ;; esac\nexit 1\n",
         "Zentik could not initialize Git tracking: git init failed."},
        {"talking",
         "case \"$1\" in --version) exit 0 ;; esac\necho 'Reinitialized nothing'\necho 'fatal: no space' "
         ">&2\nexit 1\n",
         "Zentik could not initialize Git tracking: Reinitialized nothing\nfatal: no space\n"},
    };
    for (const Row& row : rows) {
        const std::filesystem::path fake = makeFakeGit(sandbox_.path() / row.name, row.script);
        // Nothing but the fake is on PATH, so the real git cannot step in; the scripts get by with
        // what the shell has built in.
        const ScopedEnvironmentVariable path("PATH", fake.native());
        const std::filesystem::path root = sandbox_.makeFolder(std::string("Work-") + row.name);
        const ZentikWorkspaceService service(clock_);
        EXPECT_EQ(service.prepareGitTracking(root),
                  ZentikGitTrackingIssue(Kind::initializationFailed, root, row.message, true))
            << row.name;
        EXPECT_FALSE(std::filesystem::exists(root / ".zentik")) << row.name; // init failed before the marker
    }
}

// A repository of the workspace's own without any commit is a start that never made its first checkpoint.
// A repository that holds a commit anywhere is left as it is, even while staging everything would fail.
TEST_F(GitTrackingTest, OnlyARepositoryWithoutAnyCommitIsTakenForAnUnfinishedStart) {
    const std::string noCheckpoint =
        "Zentik could not initialize Git tracking: the repository has no checkpoint yet.";
    struct Row {
        const char* name;
        void (*arrange)(const std::filesystem::path& root);
        std::optional<std::string> message;
        int commits;
    };
    const Row rows[] = {
        {"everything ignored",
         [](const std::filesystem::path& root) {
             git(root, {"init", "-q"});
             // With everything excluded there is nothing to stage, so the first commit cannot be
             // made and the count stays at zero.
             writeTextFile(root / ".git/info/exclude", "*\n");
         },
         noCheckpoint, 0},
        {"committed, with an empty nested repository",
         [](const std::filesystem::path& root) {
             git(root, {"init", "-q"});
             writeTextFile(root / "notes.txt", "notes");
             commitAll(root, "mine");
             std::filesystem::create_directory(root / "vendor");
             // Git refuses to stage a nested repository that has no commit, so staging everything
             // here would fail. The row passes because a workspace that already has a commit gets
             // no new checkpoint from preparing.
             git(root / "vendor", {"init", "-q"});
         },
         std::nullopt, 1},
        {"on a new branch beside a commit",
         [](const std::filesystem::path& root) {
             git(root, {"init", "-q"});
             writeTextFile(root / "notes.txt", "notes");
             commitAll(root, "mine");
             // An orphan branch has no commit yet, so HEAD resolves to nothing although the
             // repository holds one. Looking at HEAD alone would mistake this for an unfinished
             // start.
             git(root, {"checkout", "-q", "--orphan", "fresh"});
         },
         std::nullopt, 1},
    };
    for (const Row& row : rows) {
        const std::filesystem::path root = sandbox_.makeFolder(std::string("Work-") + row.name);
        row.arrange(root);
        const std::optional<ZentikGitTrackingIssue> expected =
            row.message
                ? std::optional(ZentikGitTrackingIssue(Kind::initializationFailed, root, *row.message, true))
                : std::nullopt;
        EXPECT_EQ(service_.prepareGitTracking(root), expected) << row.name;
        EXPECT_EQ(service_.gitTrackingIssue(ZentikWorkspace(root)), expected) << row.name;
        EXPECT_EQ(commitCount(root), row.commits) << row.name;
    }
}

// The repository is created first and the marker second, so a plain file named .zentik stops the
// start halfway. The file error is turned into an issue marked as repairable instead of being
// thrown.
TEST_F(GitTrackingTest, AMarkerThatCannotBeWrittenFailsStartingTracking) {
    writeTextFile(root_ / ".zentik", "a file where the folder belongs");
    const std::optional<ZentikGitTrackingIssue> result = prepare();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->kind, Kind::initializationFailed);
    EXPECT_TRUE(result->canRepair);
    // Only the beginning is compared, because the reason for the failed write follows the colon.
    EXPECT_TRUE(result->message.starts_with("Zentik could not initialize Git tracking: Could not write '" +
                                            (root_ / ".zentik").native() + "': "))
        << result->message;
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".git")); // what ran before the failure stays done
}

// Counterpart of the failing start above. When a repository with a commit is being marked, or a
// broken one is being moved aside, the FileError reaches the caller instead of becoming an issue.
TEST_F(GitTrackingTest, FileErrorsOutsideStartingTrackingAreThrown) {
    // Marking a healthy repository.
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "notes.txt", "notes");
    commitAll(root_, "mine");
    writeTextFile(root_ / ".zentik", "a file where the folder belongs");
    EXPECT_THROW(prepare(), FileError);

    // Moving a broken repository aside; it stays where it was.
    std::filesystem::remove_all(root_ / ".git");
    writeTextFile(root_ / ".git", "gitdir: /nowhere/at/all\n");
    // The plain file .zentik is still there and now keeps the backup folder from being created, so
    // the move cannot take place and .git keeps its text.
    EXPECT_THROW(repair(), FileError);
    EXPECT_EQ(readBytes(root_ / ".git"), "gitdir: /nowhere/at/all\n");
}

// The path /a/./b/../c/ is reduced to /a/c, losing its closing slash as well. Issues made from
// different spellings of one location therefore compare equal, whether built by the constructor or
// by a named factory.
TEST(GitTrackingIssueTest, TheWorkspaceLocationIsHeldStandardized) {
    EXPECT_EQ(ZentikGitTrackingIssue(Kind::repositoryBroken, "/a/./b/../c/", "text", true).workspaceURL,
              std::filesystem::path("/a/c"));
    EXPECT_EQ(ZentikGitTrackingIssue::repositoryMissing("/a/./b/../c/"),
              ZentikGitTrackingIssue::repositoryMissing("/a/c"));
}

} // namespace
} // namespace zentik
