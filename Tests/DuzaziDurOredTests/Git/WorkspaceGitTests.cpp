/*
 * Runs the workspace's git functions against real repositories in sandbox folders and checks what
 * comes back: exit status, text, raw bytes, error text and the folder that a document's write lock
 * belongs to. A test usually builds its repository with the git helper first and then calls the
 * function under test on the same folder. Where the environment matters, it is changed through a
 * ScopedEnvironmentVariable between those two steps, so set-up, change and call must keep their
 * order. GoogleTest builds a new fixture for each test, so no repository is carried over from one
 * test to the next.
 */
#include "DuzaziDurOred/Git/GitConventions.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Git/ZentikWorkspaceGitError.hpp"

#include "DuzaziDurOredTests/GitTestSupport.hpp"
#include "DuzaziDurOredTests/GuidanceWorkspaceSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace workspace_git;
using test_support::commitAll;
using test_support::git;
using test_support::GitSandbox;
using test_support::makeFakeGit;
using test_support::readBytes;
using test_support::realGitProgram;
using test_support::ScopedEnvironmentVariable;
using test_support::writeTextFile;

class WorkspaceGitTest : public ::testing::Test {
  protected:
    // Must stay declared before root_: members are initialized in declaration order, and root_ is
    // made by calling sandbox_.
    GitSandbox sandbox_;
    std::filesystem::path root_ = sandbox_.makeFolder("Work");
};

TEST_F(WorkspaceGitTest, OutputThatIsNotUTF8IsEmptyTextButIntactData) {
    // The explicit length keeps the zero byte inside the string: 3 bytes, the 6 letters and 1 last
    // byte make 10. Without it the string would end after the second byte. The byte 0xff cannot
    // occur in UTF-8, so the text form of this file has to fail.
    const std::string bytes("\xff\xfe\x00zentik\xc3", 10);
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "blob.bin", bytes);
    commitAll(root_, "blob");

    // The third argument asks for the raw bytes. Text that cannot be decoded is no failure: the
    // status stays 0 and the output is empty, so a caller that needs file contents has to read
    // data. The second run below leaves the argument out and gets no data at all.
    const GitRunResult withData = runGit({"show", "HEAD:blob.bin"}, root_, true);
    EXPECT_EQ(withData.status, 0);
    EXPECT_EQ(withData.output, "");
    ASSERT_TRUE(withData.data.has_value());
    EXPECT_EQ(test_support::textOf(*withData.data), bytes);

    const GitRunResult withoutData = runGit({"show", "HEAD:blob.bin"}, root_);
    EXPECT_EQ(withoutData.output, "");
    EXPECT_FALSE(withoutData.data.has_value());
}

TEST_F(WorkspaceGitTest, AGitThatCannotStartGivesStatusOneAndTheSystemText) {
    // The folder to run in does not exist, so the start itself fails. Although data was asked for
    // it stays unset, which tells this case from a run that printed nothing.
    const GitRunResult result = runGit({"--version"}, root_ / "missing", true);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "No such file or directory");
    EXPECT_FALSE(result.data.has_value());
}

TEST_F(WorkspaceGitTest, CheckedRunsReportGitsTextOrTheCommandLine) {
    git(root_, {"init", "-q"});
    struct Row {
        std::vector<std::string> arguments;
        std::filesystem::path folder;
        const char* message;
    };
    // One row for each source of the message. With -q git fails silently, so the command line is
    // reported; without it git's own text is passed on with its line break; when git cannot start,
    // the system's text is used.
    const Row rows[] = {
        {{"rev-parse", "-q", "--verify", "nope"}, root_, "git rev-parse -q --verify nope failed."},
        {{"rev-parse", "--verify", "nope"}, root_, "fatal: Needed a single revision\n"},
        {{"--version"}, root_ / "missing", "No such file or directory"},
    };
    for (const Row& row : rows) {
        try {
            runGitChecked(row.arguments, row.folder);
            // Reached only when nothing was thrown. It records a failure without leaving the test,
            // so the remaining rows still run.
            ADD_FAILURE() << row.message << ": no error";
        } catch (const ZentikWorkspaceGitError& error) {
            EXPECT_EQ(error, ZentikWorkspaceGitError::gitFailed(row.message));
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    EXPECT_NO_THROW(runGitChecked({"status", "--porcelain"}, root_));
}

// Git writes warnings to standard error while it succeeds; they must never become part of file bytes or make
// a clean work tree look changed.
TEST_F(WorkspaceGitTest, WarningsOnStandardErrorStayOutOfTheOutput) {
    const std::string bytes = "{\"schemaVersion\": \"1\"}\n";
    git(root_, {"init", "-q"});
    writeTextFile(root_ / "a.zentik", bytes);
    commitAll(root_, "a");

    // The script prints its warning and then replaces itself with the real git, so arguments,
    // standard output and exit status are git's own. It runs realGitProgram() because a plain
    // "git" would be looked up in the changed PATH and find the script again.
    const std::filesystem::path wrapper =
        makeFakeGit(sandbox_.path() / "warning-git",
                    "echo 'warning: something odd' >&2\nexec '" + realGitProgram() + "' \"$@\"\n");
    // The old PATH is read before the variable is changed and stays behind the script's folder, so
    // other programs are still found.
    const ScopedEnvironmentVariable path("PATH", wrapper.native() + ":" + std::getenv("PATH"));

    const GitRunResult show = runGit({"show", "HEAD:a.zentik"}, root_, true);
    EXPECT_EQ(show.status, 0);
    ASSERT_TRUE(show.data.has_value());
    EXPECT_EQ(test_support::textOf(*show.data), bytes);
    EXPECT_EQ(show.errorOutput, "warning: something odd\n");
    // Nothing has changed since the commit, so a single line here could only be the warning.
    EXPECT_EQ(runGit({"status", "--porcelain", "--untracked-files=all"}, root_).output, "");

    try {
        runGitChecked({"rev-parse", "-q", "--verify", "nope"}, root_);
        ADD_FAILURE() << "no error";
    } catch (const ZentikWorkspaceGitError& error) {
        EXPECT_STREQ(error.what(), "warning: something odd\n"); // standard output was empty
    }
}

// "[", "*", "?" and a leading ":" in a file name are plain characters: staging one file stages only that
// file.
TEST_F(WorkspaceGitTest, FileNamesAreNeverPatterns) {
    struct Row {
        const char* target;
        const char* neighbour;
    };
    // Read as a pattern, each target would match its neighbour: "a[1].zentik" matches "a1.zentik",
    // and a leading ":" would be taken as pathspec syntax, leaving "b.zentik".
    const Row rows[] = {{"a[1].zentik", "a1.zentik"},
                        {":b.zentik", "b.zentik"},
                        {"c*.zentik", "cc.zentik"},
                        {"d?.zentik", "dd.zentik"}};
    for (const Row& row : rows) {
        // Every row has its own repository, so a file staged for one row cannot show up in the
        // next.
        const std::filesystem::path folder = sandbox_.makeFolder(std::string("repo-") + row.neighbour);
        git(folder, {"init", "-q"});
        writeTextFile(folder / row.target, "target");
        writeTextFile(folder / row.neighbour, "neighbour");

        // The "--" only ends the options; git still reads what follows as a pathspec, so it does
        // not make the name literal by itself.
        runGitChecked({"add", "--", row.target}, folder);
        EXPECT_EQ(git(folder, {"diff", "--cached", "--name-only"}), std::string(row.target) + "\n")
            << row.target;
        // "A  " means staged and unchanged since. A neighbour matched by the pattern would add a
        // second line.
        EXPECT_EQ(runGit({"status", "--porcelain", "--", row.target}, folder).output,
                  std::string("A  ") + row.target + "\n");
    }
}

// An inherited GIT_DIR or GIT_INDEX_FILE would make git work on another repository than the workspace's.
TEST_F(WorkspaceGitTest, GitWorksOnTheFolderItRunsIn) {
    const std::filesystem::path other = sandbox_.makeFolder("Other");
    git(other, {"init", "-q"});
    // Set only after Other is a real repository. If the variables got through, the init below
    // would succeed on Other and leave root_ without a .git, and the plain folder at the end would
    // pass for a repository.
    const ScopedEnvironmentVariable gitDir("GIT_DIR", (other / ".git").native());
    const ScopedEnvironmentVariable index("GIT_INDEX_FILE", (other / ".git" / "index").native());

    runGitChecked({"init", "-q"}, root_);
    EXPECT_TRUE(std::filesystem::is_directory(root_ / ".git"));
    EXPECT_TRUE(isUsableRepository(root_));
    EXPECT_FALSE(isUsableRepository(sandbox_.makeFolder("Plain")));
}

// The top level that a usable repository just named answers, as git's own search would, for a document
// directly in it (reached through a link too); for any other folder git is asked.
TEST_F(WorkspaceGitTest, AKnownTopLevelAnswersTheLockRootOnlyForItsOwnFolder) {
    git(root_, {"init", "-q"});
    const std::filesystem::path nested = sandbox_.makeFolder("Work/Nested");
    git(nested, {"init", "-q"});
    const std::filesystem::path plain = sandbox_.makeFolder("Work/Plain");
    const std::filesystem::path link = sandbox_.path() / "Link";
    std::filesystem::create_directory_symlink(root_, link);
    // Asked through the link, the answer is the real path, and that is the value the rows compare
    // with.
    const std::optional<std::filesystem::path> known = usableRepositoryTopLevel(link);
    ASSERT_EQ(known, std::optional(root_));

    struct Row {
        std::filesystem::path document;
        std::filesystem::path lockRoot;
    };
    // The known top level is right for the first two rows only. Nested lies below it but is a
    // repository itself, and Plain has to be found by searching upwards. Each row is also asked
    // without the known value, so the shortcut may not change an answer.
    for (const Row& row : {Row{root_ / "a.zentik", root_}, Row{link / "a.zentik", root_},
                           Row{nested / "b.zentik", nested}, Row{plain / "c.zentik", root_}}) {
        EXPECT_EQ(writeLockRootForDocument(row.document, known), row.lockRoot) << row.document;
        EXPECT_EQ(writeLockRootForDocument(row.document), row.lockRoot) << row.document;
    }
    // Plain lies inside a work tree but is not its top level.
    EXPECT_EQ(usableRepositoryTopLevel(plain), std::nullopt);
}

// A document's folder that holds a `.git` of any kind is its own lock root without asking git, and that is
// git's answer in every case: a usable repository, a worktree's `.git` file, broken ones git passes over to
// the repository around them, a work tree configured elsewhere, a search ceiling at the folder. A folder
// reached through a link, or holding no `.git`, is still git's to answer.
TEST_F(WorkspaceGitTest, AFolderHoldingAGitEntryIsItsOwnLockRootAsGitWouldHaveIt) {
    namespace fs = std::filesystem;
    const fs::path outer = sandbox_.makeFolder("Outer");
    git(outer, {"init", "-q"});
    const fs::path main = sandbox_.makeFolder("Main");
    git(main, {"init", "-q"});
    writeTextFile(main / "a.txt", "a");
    commitAll(main, "first");
    struct Row {
        std::string name;
        std::function<void(const fs::path& folder)> prepare;
        // Whether finding the lock root is expected to run git, seen by the log file existing
        // afterwards.
        bool asksGit;
    };
    const std::vector<Row> rows{
        {"usable repository",
         [](const fs::path& folder) {
             git(folder, {"init", "-q"});
         },
         false},
        {"worktree",
         [&main](const fs::path& folder) {
             // The loop has already made the folder; it is removed while still empty and git
             // creates it again. Main's commit gives the new worktree something to check out.
             fs::remove(folder);
             git(main, {"worktree", "add", "-q", folder.native()});
         },
         false},
        {"gitdir file naming nothing",
         [](const fs::path& folder) { writeTextFile(folder / ".git", "gitdir: /nonexistent/zentik\n"); },
         false},
        {"empty .git folder", [](const fs::path& folder) { fs::create_directory(folder / ".git"); }, false},
        {"dangling link", [](const fs::path& folder) { fs::create_symlink("missing", folder / ".git"); },
         false},
        {"work tree configured elsewhere",
         [&main](const fs::path& folder) {
             git(folder, {"init", "-q"});
             git(folder, {"config", "core.worktree", main.native()});
         },
         false},
        {"search ceiling at the folder",
         [](const fs::path& folder) {
             // The ceiling is this row's own folder, case-6. It is no parent of case-7, so the
             // last row's search still gets up to Outer.
             git(folder, {"init", "-q"});
             ::setenv("GIT_CEILING_DIRECTORIES", folder.c_str(), 1);
         },
         false},
        {"no .git", [](const fs::path&) {}, true},
    };
    const fs::path log = sandbox_.path() / "git.log";
    const ScopedEnvironmentVariable path(
        "PATH", test_support::makeLoggingGit(sandbox_.makeFolder("logging-git"), log).native() + ":" +
                    std::getenv("PATH"));
    // The ceiling row changes it for the rows after it; it is put back afterwards.
    const char* sandboxCeiling = std::getenv("GIT_CEILING_DIRECTORIES");
    const ScopedEnvironmentVariable ceiling("GIT_CEILING_DIRECTORIES",
                                            sandboxCeiling ? std::optional<std::string>(sandboxCeiling)
                                                           : std::nullopt);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        const fs::path folder = sandbox_.makeFolder("Outer/case-" + std::to_string(index));
        row.prepare(folder);
        // The expected answer is worked out first and the log removed after it, so that only the
        // call under test can create the log. With no repository found, the folder itself is
        // expected. Removing a log that does not exist is no error.
        const fs::path gitsAnswer = enclosingRepositoryRoot(folder).value_or(folder);
        fs::remove(log);

        EXPECT_EQ(writeLockRootForDocument(folder / "poster.zentik"), gitsAnswer) << row.name;
        EXPECT_EQ(fs::exists(log), row.asksGit) << row.name;
    }
    const fs::path link = sandbox_.path() / "LinkToMain";
    fs::create_directory_symlink(main, link);
    // The last row ran git and left a log, which would make the final check pass by itself.
    fs::remove(log);
    EXPECT_EQ(writeLockRootForDocument(link / "poster.zentik"), main);
    EXPECT_TRUE(fs::exists(log));
}

TEST_F(WorkspaceGitTest, TheIdentityArgumentsComeBeforeTheSubcommand) {
    // Git takes these -c settings only ahead of the subcommand; after "commit", -c would mean
    // reusing the message of another commit.
    EXPECT_EQ(git_conventions::commitArguments("zentik: start project tracking"),
              (std::vector<std::string>{"-c", "user.name=Zentik", "-c", "user.email=zentik@localhost", "-c",
                                        "author.name=Zentik", "-c", "author.email=zentik@localhost", "-c",
                                        "committer.name=Zentik", "-c", "committer.email=zentik@localhost",
                                        "commit", "-m", "zentik: start project tracking"}));
}

TEST_F(WorkspaceGitTest, TheMarkerIsWrittenOnceAndNeverRewritten) {
    markGitManagedWorkspace(root_);
    const std::filesystem::path marker = root_ / ".zentik" / "git-managed";
    EXPECT_EQ(readBytes(marker), "Zentik manages this workspace with Git checkpoints.\n");
    // 51 characters and the line break.
    EXPECT_EQ(std::filesystem::file_size(marker), 52u);

    // Any other content will do: it shows that a marker already there is left alone, whatever it
    // says.
    writeTextFile(marker, "edited by hand");
    markGitManagedWorkspace(root_);
    EXPECT_EQ(readBytes(marker), "edited by hand");
}

} // namespace
} // namespace zentik
