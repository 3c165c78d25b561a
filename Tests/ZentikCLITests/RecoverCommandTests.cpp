/*
 * Runs the recover command against real Git repositories built in a sandbox. A typical test
 * commits one or more versions of a project, damages the working copy or the history, runs the
 * command in process and compares both output streams and the exit code. It then looks at the
 * file's bytes, the kept broken copy and the number of commits, since a correct message alone does
 * not prove that the right thing was written. A fixed clock makes the folder names of broken
 * copies predictable.
 */
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "Platform/Clock.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/RecoverCommand.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

const std::string recoverUsage = "Usage: zentik recover <workspace-or-file> [--dry-run] [--json]\n";
// Holds no slash, double quote or backslash, so the tests can put it into expected JSON without
// escaping it.
const std::string zeroWidthError = "Page 'page-1' has non-positive resolved size.";
// Well-formed JSON with a number where the document belongs, so it fails while decoding, earlier
// than a project that decodes and is then rejected by validation.
const std::string undecodable = "{\"schemaVersion\": \"0.1\", \"document\": 3}";
// The folder name the command derives from clock_, with hyphens in place of the colons in the
// time. It has to change together with the fixture's clock.
const std::string timestamp = "2026-03-14T09-26-53Z";

// Takes off at most one line feed, which is what ends the output of `git rev-parse`. Empty text
// comes back unchanged.
std::string withoutFinalLineFeed(std::string text) {
    if (text.ends_with('\n')) {
        text.pop_back();
    }
    return text;
}

// The search goes on behind the inserted text, so a replacement may contain the text it replaces.
// With "/" to "\/", "a/b" has its match at 1, becomes "a\/b", and the search resumes at 3, past
// the new slash at 2. The text to find must not be empty, because an empty text matches at every
// position and the loop would not end.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// How the tool's JSON shows a path.
std::string escapedSlashes(const std::string& text) {
    // For example, "/w/a.zentik" becomes "\/w\/a.zentik". Expected JSON needs this around each
    // path, while the plain text output shows paths as they are.
    return replacedAll(text, "/", "\\/");
}

// A valid project spaced as no encoder would write it, so a re-encoded restore would show.
std::string handWrittenProject(const std::string& title, const std::string& description = {}) {
    // Tests call this again with the same title to get the expected bytes, so the same arguments
    // have to give the same text each time.
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = title;
    project.metadata.appVersion = "0.1";
    // An empty description leaves the field as the project was constructed. Only the large-file
    // test passes one.
    if (!description.empty()) {
        project.metadata.description = description;
    }
    project.document = test_support::minimalValid();
    // JSON allows white space before a colon and around the whole value, so the text still decodes
    // although its bytes are unusual.
    return "\n  " + replacedAll(ZentikProjectCodec{}.encode(project), "\": ", "\" :  ") + "\n\n";
}

// Decodes, but its only page draws at zero width: only the whole validation pipeline rejects it.
std::string zeroWidthProject(const fs::path& scratch) {
    // The helper writes to a file, so the bytes take a detour through a scratch file that is
    // removed again. Callers place it beside the repository, not inside it, so it cannot be
    // committed or found as a project.
    writeZeroWidthProject(scratch);
    std::string bytes = readBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

// Gives each test a fresh repository and the helpers to fill it, run the command in it and inspect
// the result.
class RecoverCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // Made inside the sandbox, so sandbox_ has to be declared first. The space in the name makes
    // every path in these tests one that would break if it were passed on unquoted.
    fs::path root_ = sandbox_.makeFolder("Work space");
    FixedClock clock_{TimePoint(std::chrono::seconds(1773480413))}; // 2026-03-14T09:26:53Z

    // The repository starts without any commit, so the commit counts in the tests include only the
    // commits made by the test and by the command.
    void SetUp() override { git(root_, {"init", "-q"}); }

    // Builds a table holding only recover, bound to the fixture's clock. With the tool's own table
    // the timestamp in the broken copy's folder would not be known in advance.
    CommandLineRun run(const CLIArguments& arguments, const fs::path& folder) const {
        const CommandTable commands{{"recover", [this](const CLIArguments& rest, CLIContext& context) {
                                         runRecovery(rest, context, clock_);
                                     }}};
        return runCommandLineCapturing(commands, arguments, folder);
    }
    CommandLineRun run(const CLIArguments& arguments) const { return run(arguments, root_); }

    // The checks do not stop at the first mismatch, so one failure shows both streams and the exit
    // code. The arguments are printed with each one because many callers loop over rows and the
    // line number alone would not tell which row failed.
    void expectRun(const CLIArguments& arguments, const std::string& standardOutput,
                   const std::string& standardError, int exitCode, const fs::path& folder) const {
        const CommandLineRun result = run(arguments, folder);
        EXPECT_EQ(result.standardOutput, standardOutput) << testing::PrintToString(arguments);
        EXPECT_EQ(result.standardError, standardError) << testing::PrintToString(arguments);
        EXPECT_EQ(result.exitCode, exitCode) << testing::PrintToString(arguments);
    }
    void expectRun(const CLIArguments& arguments, const std::string& standardOutput,
                   const std::string& standardError, int exitCode) const {
        expectRun(arguments, standardOutput, standardError, exitCode, root_);
    }

    // The command prints full paths even when its target was given as a relative one, so expected
    // output is built with this.
    std::string path(const std::string& relative) const { return (root_ / relative).native(); }
    // A broken copy keeps its path relative to the repository below the timestamp folder:
    // "Decks/a.zentik" lands in ".zentik/recovery/broken/2026-03-14T09-26-53Z/Decks/a.zentik". The
    // second argument is for copies whose folder got a suffix.
    fs::path copyPlace(const std::string& relative, const std::string& folder = timestamp) const {
        return root_ / ".zentik/recovery/broken" / folder / relative;
    }

    // Commits the text as the file's next version and returns the commit's full hash.
    std::string commitVersion(const std::string& relative, const std::string& text) const {
        writeTextFile(root_ / relative, text);
        commitAll(root_, "edit " + relative);
        return withoutFinalLineFeed(git(root_, {"rev-parse", "HEAD"}));
    }
    // Recovery commits are printed with the short hash, whereas the commit a file was restored
    // from is printed in full. Call this after the run, when HEAD is the recovery commit.
    std::string shortHead() const {
        return withoutFinalLineFeed(git(root_, {"rev-parse", "--short", "HEAD"}));
    }
    // Git reads the path after the colon from the top of the repository. The output is not
    // trimmed, so it can be compared byte for byte.
    std::string committed(const std::string& revision, const std::string& relative) const {
        return git(root_, {"show", revision + ":" + relative});
    }
};

// A link in the same workspace, or a folder on the way to the workspace.
TEST_F(RecoverCommandTest, AFileReachedThroughALinkIsRestoredWhereItLies) {
    const std::string good = commitVersion("a.zentik", handWrittenProject("A"));
    // This folder lies outside the repository, so the workspace has to be found from the target
    // and not from the folder the command is run in.
    const fs::path elsewhere = sandbox_.makeFolder("elsewhere");
    fs::create_directory_symlink(root_, elsewhere / "linked");
    for (const std::string target : {"linked/a.zentik", "linked/alias.zentik"}) {
        // The alias is created only for the second pass; the first pass goes through the linked
        // folder alone.
        if (target.ends_with("alias.zentik")) {
            fs::create_symlink("a.zentik", root_ / "alias.zentik");
        }
        // The first pass repaired the file, so each pass has to break it again. HEAD keeps the
        // good version throughout, which is why both passes expect the same commit.
        writeTextFile(root_ / "a.zentik", undecodable);
        const CommandLineRun result = run({"recover", target}, elsewhere);
        EXPECT_EQ(result.standardError, "") << target;
        EXPECT_EQ(result.exitCode, 0) << target;
        // Both targets are reported under the file's real path, not under the link that was typed.
        // Only the start is compared because the line about the broken copy follows.
        EXPECT_TRUE(result.standardOutput.starts_with("recovered " + path("a.zentik") + " from " + good))
            << result.standardOutput;
        EXPECT_EQ(readBytes(root_ / "a.zentik"), handWrittenProject("A")) << target;
    }
    // Restoring through the alias must write to the file it points to. Replacing the alias itself
    // would turn the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(root_ / "alias.zentik"));
}

TEST_F(RecoverCommandTest, AStaleIndexLockIsReportedBeforeAnythingIsRestored) {
    commitVersion("a.zentik", handWrittenProject("A"));
    writeTextFile(root_ / "a.zentik", undecodable);
    // Git takes the existence of this file as the lock, so it needs no content.
    writeTextFile(root_ / ".git/index.lock");

    expectRun({"recover", "a.zentik"}, "",
              "Git's index is locked by '" + path(".git/index.lock") +
                  "'. If no Git command is running, delete that file and try again. Nothing was written.\n",
              1);
    // The lock has to be noticed before the first write: the file is still broken, and not even a
    // folder for its broken copy has been made.
    EXPECT_EQ(readBytes(root_ / "a.zentik"), undecodable);
    EXPECT_FALSE(fs::exists(root_ / ".zentik/recovery"));
}

TEST_F(RecoverCommandTest, AWorkspaceWhoseFilesAllPassIsLeftAlone) {
    commitVersion("a.zentik", handWrittenProject("A"));
    commitVersion("Decks/b.zentik", handWrittenProject("B"));

    expectRun({"recover", "."}, "Zentik recovery: all files are already valid.\n", "", 0);
    // The JSON form prints both lists even when they are empty, and leaves out the recoveryCommit
    // key when no commit was made.
    expectRun({"recover", "--json", root_.native()}, "{\"dryRun\":false,\"failed\":[],\"recovered\":[]}\n",
              "", 0);
    // Two files were committed separately, so a count of two means that the command added no
    // commit of its own.
    EXPECT_EQ(commitCount(root_), 2);
    EXPECT_FALSE(fs::exists(root_ / ".zentik"));
}

TEST_F(RecoverCommandTest, AFileBrokenInTheWorkingTreeGetsItsLastCommitBackByteForByte) {
    const std::string good = commitVersion("a.zentik", handWrittenProject("A"));
    writeTextFile(root_ / "a.zentik", undecodable);

    expectRun({"recover", "a.zentik"},
              "recovered " + path("a.zentik") + " from " + good +
                  "\n  broken copy: " + copyPlace("a.zentik").native() + "\n",
              "", 0);
    // Compared with Git's stored bytes and with the text first written. Its odd spacing would be
    // lost if the command decoded the project and encoded it again.
    EXPECT_EQ(readBytes(root_ / "a.zentik"), committed("HEAD", "a.zentik"));
    EXPECT_EQ(readBytes(root_ / "a.zentik"), handWrittenProject("A"));
    EXPECT_EQ(readBytes(copyPlace("a.zentik")), undecodable);
    EXPECT_EQ(commitCount(root_), 1) << "the file equals HEAD again: nothing to commit";
}

TEST_F(RecoverCommandTest, ACommittedBreakageIsUndoneInOneRecoveryCommitOfThatFileOnly) {
    const std::string good = commitVersion("Decks/a.zentik", handWrittenProject("A"));
    commitVersion("other.zentik", handWrittenProject("Other"));
    // Here the breakage is in HEAD itself, so restoring the file leaves a difference from HEAD
    // that needs a commit. A breakage in the working tree alone does not.
    commitVersion("Decks/a.zentik", zeroWidthProject(sandbox_.path() / "scratch.zentik"));
    // A change staged by the user must neither slip into the recovery commit nor be unstaged by
    // it.
    writeTextFile(root_ / "notes.txt", "unrelated, staged by the user\n");
    git(root_, {"add", "notes.txt"});

    const CommandLineRun result = run({"recover", "."});
    EXPECT_EQ(result.standardOutput, "recovered " + path("Decks/a.zentik") + " from " + good +
                                         "\n  broken copy: " + copyPlace("Decks/a.zentik").native() +
                                         "\nRecovery commit: " + shortHead() + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    // Three versions were committed above and the recovery adds one.
    EXPECT_EQ(commitCount(root_), 4);
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%an|%s"}), "Zentik|zentik: recover valid project state\n");
    // Listing the names in the commit proves that the staged notes.txt stayed out of it.
    EXPECT_EQ(git(root_, {"show", "--name-only", "--format=", "HEAD"}), "Decks/a.zentik\n");
    EXPECT_EQ(committed("HEAD", "Decks/a.zentik"), handWrittenProject("A"));
    EXPECT_EQ(git(root_, {"diff", "--cached", "--name-only"}), "notes.txt\n") << "the user's staging is kept";
}

TEST_F(RecoverCommandTest, ADryRunOnlyReportsWhatItWouldRestore) {
    const std::string good = commitVersion("a.zentik", handWrittenProject("A"));
    const std::string broken = zeroWidthProject(sandbox_.path() / "scratch.zentik");
    // The broken version is committed, so a real run would both write the file and make a commit.
    // That gives the checks at the end something to catch.
    commitVersion("a.zentik", broken);

    struct Row {
        CLIArguments arguments;
        std::string standardOutput;
    };
    const std::string line = "would recover " + path("a.zentik") + " from " + good + "\n";
    // The option is accepted before and after the target. The JSON names the commit that would be
    // used but has neither a quarantine nor a recoveryCommit key, because no copy is kept and no
    // commit is made.
    const std::vector<Row> rows = {
        {{"recover", "--dry-run", "a.zentik"}, line},
        {{"recover", "a.zentik", "--dry-run"}, line},
        {{"recover", "--json", "a.zentik", "--dry-run"},
         "{\"dryRun\":true,\"failed\":[],\"recovered\":[{\"error\":\"" + zeroWidthError + "\",\"file\":\"" +
             escapedSlashes(path("a.zentik")) + "\",\"recoveredCommit\":\"" + good + "\"}]}\n"},
    };
    // The rows can share one repository only because a dry run changes nothing; a real restore in
    // the first row would leave the others nothing to report.
    for (const Row& row : rows) {
        expectRun(row.arguments, row.standardOutput, "", 0);
    }
    EXPECT_EQ(readBytes(root_ / "a.zentik"), broken);
    EXPECT_EQ(commitCount(root_), 2);
    EXPECT_FALSE(fs::exists(root_ / ".zentik"));
}

TEST_F(RecoverCommandTest, ADeletedFileComesBackWithItsFolderAndNoBrokenCopy) {
    const std::string good = commitVersion("Decks/Q1/a.zentik", handWrittenProject("A"));
    // Removes both folder levels, so the restore has to create Decks and Q1 again before it can
    // write the file. The target need not exist, as its history is enough.
    fs::remove_all(root_ / "Decks");

    expectRun({"recover", "Decks/Q1/a.zentik"},
              "recovered " + path("Decks/Q1/a.zentik") + " from " + good + "\n", "", 0);
    EXPECT_EQ(readBytes(root_ / "Decks/Q1/a.zentik"), handWrittenProject("A"));
    // There were no broken bytes to keep, so no recovery folder is made and no line about a broken
    // copy is printed.
    EXPECT_FALSE(fs::exists(root_ / ".zentik"));
    EXPECT_EQ(commitCount(root_), 1);
}

// The sandbox's configuration hides untracked files from `status`, and a staged deletion looks like a
// change until the restored file is staged: neither may decide whether a commit is made.
TEST_F(RecoverCommandTest, WhetherToCommitIsDecidedAfterStagingTheRestoredFiles) {
    const std::string good = commitVersion("a.zentik", handWrittenProject("A"));

    // Removes the file and stages the deletion, while HEAD still has it. Once the restored file is
    // staged the index equals HEAD again, so there is nothing to commit.
    git(root_, {"rm", "-q", "a.zentik"});
    expectRun({"recover", "a.zentik"}, "recovered " + path("a.zentik") + " from " + good + "\n", "", 0);
    EXPECT_EQ(commitCount(root_), 1);
    // Asks for untracked files explicitly, since the configuration would hide them. Empty output
    // means that the restored file is staged as well as written.
    EXPECT_EQ(git(root_, {"status", "--porcelain", "--untracked-files=all"}), "");

    // This time the deletion is committed, so the same restore differs from HEAD and does need a
    // commit. The commits are then the first version, the removal and the recovery.
    git(root_, {"rm", "-q", "a.zentik"});
    commitAll(root_, "remove a");
    const CommandLineRun result = run({"recover", "a.zentik"});
    EXPECT_EQ(result.standardOutput,
              "recovered " + path("a.zentik") + " from " + good + "\nRecovery commit: " + shortHead() + "\n");
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(commitCount(root_), 3);
    EXPECT_EQ(committed("HEAD", "a.zentik"), handWrittenProject("A"));
}

TEST_F(RecoverCommandTest, TheNewestVersionThatPassesTheWholePipelineIsTaken) {
    // Going back from HEAD, the command meets an undecodable version, one that decodes but fails
    // validation, and then the good one. Checking only that a version decodes would stop one too
    // early, and taking the first commit would go too far back.
    commitVersion("a.zentik", handWrittenProject("Oldest"));
    const std::string good = commitVersion("a.zentik", handWrittenProject("Good"));
    commitVersion("a.zentik", zeroWidthProject(sandbox_.path() / "scratch.zentik"));
    commitVersion("a.zentik", undecodable);

    const CommandLineRun result = run({"recover", "a.zentik"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(result.standardOutput.starts_with("recovered " + path("a.zentik") + " from " + good + "\n"));
    EXPECT_EQ(readBytes(root_ / "a.zentik"), handWrittenProject("Good"));
    // The copy holds what lay in the working tree, not the other rejected version from the
    // history.
    EXPECT_EQ(readBytes(copyPlace("a.zentik")), undecodable);
    EXPECT_EQ(commitCount(root_), 5);
}

TEST_F(RecoverCommandTest, AFileNeverCommittedFailsAfterItsResultIsPrinted) {
    // Committing another file gives the repository a history, so the failure concerns this file
    // alone and the message does not speak of a missing checkpoint.
    commitVersion("a.zentik", handWrittenProject("A"));
    writeTextFile(root_ / "new.zentik", undecodable);
    const std::string error = codecFailureText(root_ / "new.zentik");

    // The result for the file goes to standard output and the summary to standard error, so a
    // caller can read one without the other.
    expectRun({"recover", "new.zentik"}, "failed to recover " + path("new.zentik") + ": " + error + "\n",
              "Zentik recovery failed for 1 file(s).\n", 1);
    EXPECT_EQ(readBytes(root_ / "new.zentik"), undecodable);
    EXPECT_FALSE(fs::exists(root_ / ".zentik"));
}

// Starting tracking stopped at `git add -A`, which refuses a nested repository without a commit, and left the
// repository without any: the failure says there is nothing to recover from.
TEST_F(RecoverCommandTest, ARepositoryWithoutAnyCommitSaysItHasNoCheckpointToRecoverFrom) {
    // The nested repository has no commit either, and it lies inside the workspace that the first
    // target scans.
    git(sandbox_.makeFolder("Work space/vendor"), {"init", "-q"});
    writeTextFile(root_ / "a.zentik", undecodable);
    const std::string error = codecFailureText(root_ / "a.zentik");

    // A whole workspace and a single file must give the same explanation, which the plain count of
    // failed files would not.
    for (const std::string& target : {std::string("."), std::string("a.zentik")}) {
        expectRun({"recover", target}, "failed to recover " + path("a.zentik") + ": " + error + "\n",
                  "Zentik recovery failed for 1 file(s): the Git repository has no checkpoint to recover "
                  "from.\n",
                  1);
    }
    EXPECT_EQ(readBytes(root_ / "a.zentik"), undecodable);
}

// The results come first even though the workspace check then fails; the restored file stays written.
TEST_F(RecoverCommandTest, APartialRecoveryPrintsItsResultsThenFailsTheWorkspaceCheckWithoutACommit) {
    const std::string good = commitVersion("a.zentik", handWrittenProject("A"));
    commitVersion("a.zentik", zeroWidthProject(sandbox_.path() / "scratch.zentik"));
    // This file is never committed, so it has no version to go back to and is the one that keeps
    // the workspace invalid.
    const std::string brokenB = zeroWidthProject(sandbox_.path() / "scratch.zentik");
    // Names only b.zentik: the workspace check runs after a.zentik was restored, so that file
    // passes.
    const std::string workspaceFailure =
        "Zentik workspace validation failed:\n" + path("b.zentik") + ": " + zeroWidthError + "\n";

    struct Row {
        CLIArguments arguments;
        std::string standardOutput;
        std::string copyFolder;
    };
    // Both rows run at the same fixed time and the first row's copy stays in place, so the second
    // row's copy goes into the folder ending in "-2".
    const std::vector<Row> rows = {
        {{"recover", "."},
         "recovered " + path("a.zentik") + " from " + good +
             "\n  broken copy: " + copyPlace("a.zentik").native() + "\nfailed to recover " +
             path("b.zentik") + ": " + zeroWidthError + "\n",
         timestamp},
        {{"recover", ".", "--json"},
         "{\"dryRun\":false,\"failed\":[{\"error\":\"" + zeroWidthError + "\",\"file\":\"" +
             escapedSlashes(path("b.zentik")) + "\"}],\"recovered\":[{\"error\":\"" + zeroWidthError +
             "\",\"file\":\"" + escapedSlashes(path("a.zentik")) + "\",\"quarantine\":\"" +
             escapedSlashes(copyPlace("a.zentik", timestamp + "-2").native()) + "\",\"recoveredCommit\":\"" +
             good + "\"}]}\n",
         timestamp + "-2"},
    };
    for (const Row& row : rows) {
        // Takes the zero-width version back from Git, undoing the restore of the previous row.
        git(root_, {"checkout", "-q", "--", "a.zentik"}); // broken again, as committed
        writeTextFile(root_ / "b.zentik", brokenB);
        expectRun(row.arguments, row.standardOutput, workspaceFailure, 1);
        EXPECT_EQ(readBytes(root_ / "a.zentik"), handWrittenProject("A"));
        EXPECT_TRUE(fs::exists(copyPlace("a.zentik", row.copyFolder)));
        EXPECT_EQ(readBytes(root_ / "b.zentik"), brokenB);
        // Still the two commits made by the test: the restored file is left uncommitted while
        // another file in the workspace fails.
        EXPECT_EQ(commitCount(root_), 2);
    }
}

// Git's trace goes to standard error; were it mixed into the shown bytes, the newest good version would
// fail to decode and an older one would be restored.
TEST_F(RecoverCommandTest, GitsOwnMessagesNeverEnterTheRestoredBytes) {
    commitVersion("a.zentik", handWrittenProject("Older"));
    const std::string newest = commitVersion("a.zentik", handWrittenProject("Newest"));
    writeTextFile(root_ / "a.zentik", undecodable);

    // Set after the versions are committed, so that tracing starts with the recovery and not with
    // the setup.
    const ScopedEnvironmentVariable trace("GIT_TRACE", "1");
    const CommandLineRun result = run({"recover", "a.zentik"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(
        result.standardOutput.starts_with("recovered " + path("a.zentik") + " from " + newest + "\n"));
    EXPECT_EQ(readBytes(root_ / "a.zentik"), handWrittenProject("Newest"));
}

TEST_F(RecoverCommandTest, ALargeProjectIsReadWhole) {
    // The description alone is 10 * 1024 * 1024 = 10485760 bytes, so reading only a first portion
    // of Git's output would cut the project short.
    const std::string large = handWrittenProject("Large", std::string(10 * 1024 * 1024, 'x'));
    const std::string good = commitVersion("a.zentik", large);
    writeTextFile(root_ / "a.zentik", undecodable);

    const CommandLineRun result = run({"recover", "a.zentik"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(result.standardOutput.starts_with("recovered " + path("a.zentik") + " from " + good + "\n"));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, more than ten
    // megabytes each, on a mismatch.
    EXPECT_TRUE(readBytes(root_ / "a.zentik") == large);
}

TEST_F(RecoverCommandTest, FoldersNamedLikeProjectFilesAreNeverRestoredOver) {
    // Gives the history a valid file under the name that a folder takes over below. A good version
    // therefore exists, and only the folder in its place stands against restoring it.
    commitVersion("x.zentik", handWrittenProject("X"));
    git(root_, {"rm", "-q", "x.zentik"});
    commitAll(root_, "x becomes a folder");
    writeTextFile(root_ / "x.zentik/notes.txt", "keep me\n");
    commitVersion("a.zentik", handWrittenProject("A"));

    // The folder is examined as a workspace's validation takes it, and fails with its own text.
    expectRun({"recover", "."},
              "failed to recover " + path("x.zentik") + ": " + codecFailureText(root_ / "x.zentik") + "\n",
              "Zentik recovery failed for 1 file(s).\n", 1);
    // Named directly, the folder counts as a workspace to search, and it holds no project files.
    expectRun({"recover", "x.zentik"}, "", "No .zentik files found to recover.\n", 1);
    EXPECT_EQ(readBytes(root_ / "x.zentik/notes.txt"), "keep me\n");
}

TEST_F(RecoverCommandTest, ASecondBrokenCopyWithinTheSameSecondGetsAFolderOfItsOwn) {
    const std::string good = commitVersion("a.zentik", handWrittenProject("A"));
    // Two different texts, so that a copy overwritten by the later one would show.
    const std::vector<std::string> brokenVersions = {"first breakage", "second breakage"};
    const std::vector<std::string> folders = {timestamp, timestamp + "-2"};
    // After each run the file equals HEAD again and no commit is made, so both passes name the
    // same good commit.
    for (std::size_t index = 0; index < brokenVersions.size(); ++index) {
        writeTextFile(root_ / "a.zentik", brokenVersions[index]);
        expectRun({"recover", "a.zentik"},
                  "recovered " + path("a.zentik") + " from " + good +
                      "\n  broken copy: " + copyPlace("a.zentik", folders[index]).native() + "\n",
                  "", 0);
    }
    // The first copy is still intact after the second run: a folder that is already taken is not
    // written into.
    EXPECT_EQ(readBytes(copyPlace("a.zentik", folders[0])), brokenVersions[0]);
    EXPECT_EQ(readBytes(copyPlace("a.zentik", folders[1])), brokenVersions[1]);
    EXPECT_EQ(readBytes(root_ / "a.zentik"), handWrittenProject("A"));
}

TEST_F(RecoverCommandTest, JSONNamesTheBrokenCopyAndBothCommits) {
    const std::string good = commitVersion("Decks/a.zentik", handWrittenProject("A"));
    commitVersion("Decks/a.zentik", zeroWidthProject(sandbox_.path() / "scratch.zentik"));

    // The target is a folder below the top of the repository, yet the broken copy's path still
    // includes Decks, as it is relative to the repository and not to the target.
    const CommandLineRun result = run({"recover", "--json", "Decks"});
    // The quarantine key holds the path of the broken copy. The recoveredCommit hash is in full
    // and the recoveryCommit hash is short, as in the text output.
    EXPECT_EQ(result.standardOutput,
              "{\"dryRun\":false,\"failed\":[],\"recovered\":[{\"error\":\"" + zeroWidthError +
                  "\",\"file\":\"" + escapedSlashes(path("Decks/a.zentik")) + "\",\"quarantine\":\"" +
                  escapedSlashes(copyPlace("Decks/a.zentik").native()) + "\",\"recoveredCommit\":\"" + good +
                  "\"}],\"recoveryCommit\":\"" + shortHead() + "\"}\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(git(root_, {"log", "-1", "--format=%s"}), "zentik: recover valid project state\n");
}

TEST_F(RecoverCommandTest, AFailureWhileKeepingTheBrokenCopyLeavesTheFileAlone) {
    commitVersion("a.zentik", handWrittenProject("A"));
    writeTextFile(root_ / "a.zentik", undecodable);
    // A regular file under this name keeps the folder for broken copies from being created below
    // it.
    writeTextFile(root_ / ".zentik/recovery", "a file where the folder belongs");

    const CommandLineRun result = run({"recover", "a.zentik"});
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_TRUE(result.standardError.starts_with("zentik: ")) << result.standardError;
    EXPECT_EQ(result.exitCode, 1);
    // The copy has to succeed before the file is overwritten; in the other order the broken bytes
    // would be lost here.
    EXPECT_EQ(readBytes(root_ / "a.zentik"), undecodable);
}

TEST_F(RecoverCommandTest, TargetsAreCheckedBeforeAnythingIsRead) {
    writeTextFile(root_ / "x.txt", "not a project\n");
    writeTextFile(root_ / "x.zentik.bak", "not a project either\n");
    writeTextFile(root_ / "Empty/readme.md", "nothing here\n");
    commitVersion("a.zentik", handWrittenProject("A"));
    // Lies beside the repository, so looking upwards from it finds no Git repository.
    const fs::path loose = sandbox_.makeFolder("Loose");

    struct Row {
        CLIArguments arguments;
        fs::path folder;
        std::string standardError;
        int exitCode;
    };
    // Exit code 2 marks an existing target of the wrong kind, and 1 the other failures. A missing
    // path is echoed as it was typed. A missing .zentik file is not refused for being missing,
    // since the history might hold it; the search for a repository fails instead and names the
    // file's folder, even one that does not exist.
    const std::vector<Row> rows = {
        {{"recover", "x.txt"}, root_, "Recovery target must be a workspace or .zentik file.\n", 2},
        {{"recover", "x.zentik.bak"}, root_, "Recovery target must be a workspace or .zentik file.\n", 2},
        {{"recover", "gone.txt"}, root_, "Path does not exist: gone.txt\n", 1},
        {{"recover", "./Sub/../gone.txt"}, root_, "Path does not exist: ./Sub/../gone.txt\n", 1},
        {{"recover", "Loose"}, sandbox_.path(), "No Git repository found for " + loose.native() + ".\n", 1},
        {{"recover", "Loose/gone.zentik"},
         sandbox_.path(),
         "No Git repository found for " + loose.native() + ".\n",
         1},
        {{"recover", "Loose/Gone/gone.zentik"},
         sandbox_.path(),
         "No Git repository found for " + (loose / "Gone").native() + ".\n",
         1},
        {{"recover", "Empty", "--json"}, root_, "No .zentik files found to recover.\n", 1},
    };
    for (const Row& row : rows) {
        expectRun(row.arguments, "", row.standardError, row.exitCode, row.folder);
    }
    EXPECT_EQ(commitCount(root_), 1);
}

// A workspace's recovery examines what its validation collects: every entry named as a project, in any
// letter case, a dangling link under such a name too.
TEST_F(RecoverCommandTest, AWorkspaceRecoveryExaminesEveryEntryNamedAsAProject) {
    commitVersion("a.zentik", handWrittenProject("A"));
    // The link points to a file that was never there, so neither its content nor its history
    // offers anything to restore.
    fs::create_symlink(root_ / "gone.zentik", root_ / "Old.zentik");
    writeTextFile(root_ / "Notes.ZENTIK", "not a project\n");

    expectRun({"recover", "."},
              "failed to recover " + path("Notes.ZENTIK") + ": " + codecFailureText(root_ / "Notes.ZENTIK") +
                  "\nfailed to recover " + path("Old.zentik") + ": " +
                  codecFailureText(root_ / "Old.zentik") + "\n",
              "Zentik recovery failed for 2 file(s).\n", 1);
    // The valid a.zentik gets no line in the output, and with nothing restored there is nothing to
    // commit.
    EXPECT_EQ(commitCount(root_), 1);
}

TEST_F(RecoverCommandTest, WithoutATargetTheToolPrintsTheRecoverUsage) {
    const std::vector<CLIArguments> rows = {
        {"recover"}, {"recover", "-v"}, {"recover", "--dry-run", "--json"}};
    for (const CLIArguments& arguments : rows) {
        // Uses the tool's own command table. The clock does not matter here because the usage is
        // printed before any recovery starts.
        const CommandLineRun result = runCommandLineCapturing(commands(), arguments, root_);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(arguments);
        EXPECT_EQ(result.standardError, recoverUsage) << testing::PrintToString(arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(arguments);
    }
}

TEST_F(RecoverCommandTest, AFileWithoutAnyErrorTextStillSaysWhyNothingWasRestored) {
    writeTextFile(root_ / "a.zentik", undecodable);
    // Calls recover directly, with a validation result whose lists are both empty. The result then
    // has no commit and no copy, and a general sentence stands in for the missing error text.
    const RecoveryResult result =
        recover(ValidationResult{root_ / "a.zentik", {}, {}}, GitWorkspace{root_}, false);
    EXPECT_EQ(result, (RecoveryResult{root_ / "a.zentik", std::nullopt, std::nullopt,
                                      "No valid Git version found."}));
}

} // namespace
} // namespace zentik::cli
