/*
 * Runs the create commands through the full command table and then inspects the disk and the git
 * history. Each test works in a sandbox, with parent_ as the current folder, so a relative --dir
 * lands there. Successful runs are checked by output, commit and work tree; failing ones also by
 * what they leave on disk, because a retry must not trip over remains. Exit code 2 marks wrong
 * usage and 1 a failure while carrying out a well-formed command.
 */
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"

#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "ZentikCLI/Entry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Written out in full rather than taken from the program, so a change of wording shows up here.
const std::string projectUsage = "Usage: zentik project create --name <name> --dir <parent-folder> [--json]";
const std::string missingOptions = "Project create requires --name <name> and --dir <parent-folder>.";

class ProjectCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // The space in the folder name makes a path that is split or left unquoted somewhere fail in
    // these tests.
    fs::path parent_ = sandbox_.makeFolder("Work space");

    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, parent_);
    }

    // Lists names relative to the folder, hidden ones included, but not contents. Directory
    // iteration has no fixed order, so the list is sorted to make two snapshots comparable.
    static std::vector<std::string> entriesOf(const fs::path& folder) {
        std::vector<std::string> entries;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            entries.push_back(entry.path().lexically_relative(folder).native());
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }
};

TEST_F(ProjectCommandTest, MissingWordsAndOptionsAreUsageErrors) {
    struct Row {
        CLIArguments arguments;
        std::string standardError;
    };
    // Command words are case-sensitive, so "Create" is refused like an unknown word. A wrong or
    // absent word gives the usage line; a missing option gives the text naming both options.
    const std::vector<Row> rows = {
        {{"project"}, projectUsage},
        {{"project", "make", "--name", "P", "--dir", "."}, projectUsage},
        {{"project", "Create", "--name", "P", "--dir", "."}, projectUsage},
        {{"project", "create", "--name", "P"}, missingOptions},
        {{"project", "create", "--dir", "."}, missingOptions},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError + "\n") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(row.arguments);
    }
    EXPECT_TRUE(fs::is_empty(parent_));
}

TEST_F(ProjectCommandTest, CreatesACommittedWorkspaceAndPrintsThreeLines) {
    // Neither Clients nor Acme exists yet, so the run has to make them. The "./" must not appear
    // in the printed paths.
    const CommandLineRun result = run({"project", "create", "--name", "Poster", "--dir", "Clients/./Acme"});

    const fs::path folder = parent_ / "Clients/Acme/Poster";
    // Keeps the line feed that git prints, which serves as the end of the last expected output
    // line.
    const std::string hash = git(folder, {"rev-parse", "--short", "HEAD"});
    EXPECT_EQ(result.standardOutput, "Created Zentik project at " + folder.native() + "\nDocument: " +
                                         (folder / "poster.zentik").native() + "\nCommit: " + hash);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    // The new folder is the top of its own repository, not part of one further up.
    EXPECT_EQ(git(folder, {"rev-parse", "--show-toplevel"}), folder.native() + "\n");
    EXPECT_EQ(commitCount(folder), 1);
    // %B ends with a line feed and log adds another after the entry, hence the two at the end.
    EXPECT_EQ(git(folder, {"log", "-1", "--format=%an <%ae>|%cn|%B"}),
              "Zentik <zentik@localhost>|Zentik|zentik: create project Poster\n\n");
    EXPECT_EQ(fs::file_size(folder / ".zentik/git-managed"), 52U);
    // The mask leaves the nine read, write and execute bits. 0755 lets the owner write and
    // everyone run the tool.
    EXPECT_EQ(fs::status(folder / ".zentik/tools/zentik").permissions() & fs::perms::all,
              static_cast<fs::perms>(0755));
    // Empty output means no file is left uncommitted, but an ignored file would be silent too; the
    // next check shows that the document really is tracked.
    EXPECT_EQ(git(folder, {"status", "--porcelain", "--untracked-files=all"}), "");
    EXPECT_NE(git(folder, {"ls-files"}).find("poster.zentik\n"), std::string::npos);
}

TEST_F(ProjectCommandTest, JsonIsOneLineInFixedOrderWithOnlyQuotesBackslashesAndControlsEscaped) {
    // Mixes characters that must be escaped (quotes, a backslash, a tab) with ones that must not
    // (é, slashes). The trailing slash must not lead to a doubled one in the output.
    const fs::path dir = parent_ / "say \"hi\"\\ é\t/";

    const CommandLineRun result =
        run({"project", "create", "--name", "Poster", "--dir", dir.native(), "--json"});

    // The expected JSON form of that path: each quote and backslash gains a backslash and the tab
    // becomes \t. Slashes stay bare, unlike in encodeJSON.
    const std::string folder = (parent_ / "say \\\"hi\\\"\\\\ é\\t/Poster").native();
    const std::string hash = git(dir / "Poster", {"rev-parse", "--short", "HEAD"});
    // The last character of the hash text is git's line feed, which must not end up inside the
    // JSON string.
    EXPECT_EQ(result.standardOutput, "{\"workspace\":\"" + folder + "\",\"document\":\"" + folder +
                                         "/poster.zentik\",\"commit\":\"" + hash.substr(0, hash.size() - 1) +
                                         "\"}\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ProjectCommandTest, AParentNamedThroughALinkIsCommittedAsWell) {
    // git names the new repository by its resolved path, the service by the path as typed.
    const fs::path link = sandbox_.path() / "link";
    fs::create_directory_symlink(parent_, link);

    const CommandLineRun result = run({"project", "create", "--name", "Poster", "--dir", link.native()});

    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    // Inspected through the real path, while the command was given the link. If the two spellings
    // were taken for different places, the files could be left out of the commit.
    EXPECT_EQ(commitCount(parent_ / "Poster"), 1);
    EXPECT_EQ(git(parent_ / "Poster", {"status", "--porcelain", "--untracked-files=all"}), "");
}

TEST_F(ProjectCommandTest, TheFolderTakesTheTrimmedNameAndTheMessageTheTypedOne) {
    // The typed spaces reach the message: "project " followed by " Poster" gives the double space
    // expected below.
    const CommandLineRun result = run({"project", "create", "--name", " Poster ", "--dir", "."});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(fs::is_directory(parent_ / "Poster"));
    // git's message clean-up drops the trailing space; the leading one stays.
    EXPECT_EQ(git(parent_ / "Poster", {"log", "-1", "--format=%B"}), "zentik: create project  Poster\n\n");
}

TEST_F(ProjectCommandTest, WithoutGitNothingIsCreatedSoARetrySucceeds) {
    const std::vector<CLIArguments> rows = {
        {"project", "create", "--name", "Poster", "--dir", "."},
        {"brand", "create", "--name", "Acme", "--dir", "."},
    };
    for (const CLIArguments& arguments : rows) {
        // Taken anew in each round, because the second starts with the project that the first
        // round's retry created.
        const std::vector<std::string> before = entriesOf(parent_);
        {
            // With PATH pointing at an empty folder, git cannot be found. The inner block ends the
            // override before the retry, which needs git. The folder lies outside parent_, so it
            // does not disturb the comparison of entries.
            ScopedEnvironmentVariable path("PATH", sandbox_.makeFolder("empty-bin").native());
            const CommandLineRun result = run(arguments);
            EXPECT_EQ(result.standardOutput, "") << arguments[0];
            EXPECT_EQ(result.standardError,
                      "Git is not available. Install Git before using Zentik checkpoints and recovery.\n");
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_EQ(entriesOf(parent_), before) << arguments[0];
        }
        const CommandLineRun retry = run(arguments);
        EXPECT_EQ(retry.exitCode, 0) << retry.standardError;
    }
}

TEST_F(ProjectCommandTest, ASecondRunFailsInTheServiceAndLeavesTheFirstProject) {
    ASSERT_EQ(run({"project", "create", "--name", "Poster", "--dir", "."}).exitCode, 0);
    const fs::path folder = parent_ / "Poster";
    // Names, document bytes and commit count are all compared afterwards, since a rewritten
    // document would leave the list of names unchanged.
    const std::vector<std::string> before = entriesOf(folder);
    const std::string document = readBytes(folder / "poster.zentik");

    const CommandLineRun again = run({"project", "create", "--name", "Poster", "--dir", "."});

    EXPECT_EQ(again.standardOutput, "");
    EXPECT_EQ(again.standardError,
              "zentik: " + std::string(ZentikWorkspaceError::destinationExists(folder).what()) + "\n");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(entriesOf(folder), before);
    EXPECT_EQ(readBytes(folder / "poster.zentik"), document);
    EXPECT_EQ(commitCount(folder), 1);
}

TEST_F(ProjectCommandTest, InsideARepositoryOnlyTheNewFolderIsCommitted) {
    // Starts with one commit and some uncommitted changes of the user's, which must come out
    // exactly as they went in.
    makeRepositoryWithUserChanges(parent_);

    const CommandLineRun result = run({"project", "create", "--name", "Poster", "--dir", "Design"});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    const fs::path folder = parent_ / "Design/Poster";
    // No nested repository is made; the project joins the surrounding one, whose count goes from 1
    // to 2.
    EXPECT_FALSE(fs::exists(folder / ".git"));
    EXPECT_EQ(commitCount(parent_), 2);
    const std::string committed = git(parent_, {"show", "--name-only", "--format=", "HEAD"});
    EXPECT_NE(committed.find("Design/Poster/.zentik/git-managed\n"), std::string::npos) << committed;
    EXPECT_NE(committed.find("Design/Poster/poster.zentik\n"), std::string::npos) << committed;
    // The pathspec leaves out the new folder, so any output would be a user's file swept into the
    // commit.
    EXPECT_EQ(git(parent_, {"show", "--name-only", "--format=", "HEAD", "--", ":!Design/Poster"}), "");
    EXPECT_EQ(git(parent_, {"status", "--porcelain", "--untracked-files=all"}), userChangesStatus);
}

TEST_F(ProjectCommandTest, ANameThatIsNoSingleFolderIsRefusedBeforeAnythingIsCreated) {
    // Joined to the parent, this name would mean a folder "b" inside "a" rather than one project
    // folder.
    const CommandLineRun result = run({"project", "create", "--name", "a/b", "--dir", "."});
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError,
              "zentik: " + std::string(ZentikWorkspaceError::invalidProjectName("a/b").what()) + "\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(fs::is_empty(parent_));
}

// A name the file system refuses fails after the folder is made; the folders the run made go again, so a
// retry is never told that the project exists. Brand projects are made the same way.
TEST_F(ProjectCommandTest, ACreationThatFailsLeavesNothingBehind) {
    // Many file systems allow 255 bytes per name. 250 fits as a folder, but adding ".zentik" for
    // the document makes 257, so the failure comes after the folder exists.
    const std::string longName(250, 'n');
    // Both words use the same parent in turn, so the second also relies on the first having
    // cleaned up.
    for (const std::string word : {"project", "brand"}) {
        SCOPED_TRACE(word);
        const CommandLineRun result = run({word, "create", "--name", longName, "--dir", "new/deeper"});

        EXPECT_EQ(result.exitCode, 1);
        // Compares just the beginning, as the rest names the file and the system's reason.
        EXPECT_TRUE(result.standardError.starts_with("zentik: Could not write '" +
                                                     (parent_ / "new/deeper" / longName).native() + "/"))
            << result.standardError;
        EXPECT_EQ(result.standardOutput, "");
        // "new" and "new/deeper" did not exist before the run either, so they have to go along
        // with the project folder.
        EXPECT_TRUE(fs::is_empty(parent_));
    }
}

} // namespace
} // namespace zentik::cli
