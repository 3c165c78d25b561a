/*
 * Runs the validate command on files and workspaces in a sandbox and compares both output streams
 * and the exit code exactly. Results for each file go to standard output and a closing summary to
 * standard error, so expected output is assembled from pass and fail blocks in the order the
 * command should print them. Error texts of unreadable projects come from a helper that is given
 * the same path.
 */
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Has no final line feed, so the tests add the one that the command prints.
const std::string validateUsage = "Usage: zentik validate <file.zentik>\n"
                                  "       zentik validate --all [workspace]";

struct Expected {
    std::string standardOutput;
    std::string standardError;
    int exitCode;
};

// Unlike the recovery tests, this needs no repository and no fixed clock, so it runs the tool's
// own command table directly.
class ValidateCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    fs::path root_ = sandbox_.makeFolder("Work space");

    // The folder is the one the command is run in, against which relative targets are resolved.
    // The arguments are printed with each mismatch to tell several runs in one test apart.
    void expectRun(const CLIArguments& arguments, const Expected& expected, const fs::path& folder) const {
        const CommandLineRun run = runCommandLineCapturing(commands(), arguments, folder);
        EXPECT_EQ(run.standardOutput, expected.standardOutput) << testing::PrintToString(arguments);
        EXPECT_EQ(run.standardError, expected.standardError) << testing::PrintToString(arguments);
        EXPECT_EQ(run.exitCode, expected.exitCode) << testing::PrintToString(arguments);
    }
    void expectRun(const CLIArguments& arguments, const Expected& expected) const {
        expectRun(arguments, expected, root_);
    }

    std::string path(const std::string& relative) const { return (root_ / relative).native(); }

    // The result lines of the valid project: its one page has no stored position.
    std::string passLines(const std::string& relative) const {
        // A missing position is only a warning, so even a valid project prints two lines, and its
        // block must contain both.
        return "PASS " + path(relative) + "\n  warning: " + placementWarning("page-1") + "\n";
    }
    // Expects exactly one error and no warnings, which fits each of the broken files used here.
    std::string failLines(const std::string& relative, const std::string& error) const {
        return "FAIL " + path(relative) + "\n  error: " + error + "\n";
    }
};

TEST_F(ValidateCommandTest, WithoutAFileOrAllPrintsTheUsage) {
    expectRun({"validate"}, {"", validateUsage + "\n", 2});
    expectRun({"validate", "--json", "-x"}, {"", validateUsage + "\n", 2});
}

TEST_F(ValidateCommandTest, OneFileIsReportedWithItsFullPath) {
    writeValidProject(root_ / "Decks/good.zentik");
    writeTextFile(root_ / "broken.zentik", "{\"schemaVersion\": \"0.1\", \"document\": 3}");
    writeTextFile(root_ / "notes.txt", "remember the milk\n");
    writeZeroWidthProject(root_ / "flat.zentik");

    expectRun({"validate", "Decks/good.zentik"}, {passLines("Decks/good.zentik"), "", 0});
    // The dots are resolved before the path is printed, so the output equals that of the plain
    // spelling.
    expectRun({"validate", "--json", "Decks/../Decks/./good.zentik"},
              {passLines("Decks/good.zentik"), "", 0});
    expectRun({"validate", path("Decks/good.zentik")}, {passLines("Decks/good.zentik"), "", 0},
              sandbox_.path());
    expectRun({"validate", "broken.zentik"},
              {failLines("broken.zentik", codecFailureText(root_ / "broken.zentik")),
               "Zentik validation failed for " + path("broken.zentik") + ".\n", 1});
    expectRun({"validate", "notes.txt"}, {failLines("notes.txt", codecFailureText(root_ / "notes.txt")),
                                          "Zentik validation failed for " + path("notes.txt") + ".\n", 1});
    // A missing file is reported like any other failed file and not as a usage error, hence exit
    // code 1.
    expectRun({"validate", "missing.zentik"},
              {failLines("missing.zentik", codecFailureText(root_ / "missing.zentik")),
               "Zentik validation failed for " + path("missing.zentik") + ".\n", 1});
    expectRun({"validate", "flat.zentik"},
              {failLines("flat.zentik", "Page 'page-1' has non-positive resolved size."),
               "Zentik validation failed for " + path("flat.zentik") + ".\n", 1});
}

TEST_F(ValidateCommandTest, SeveralFilesAreEachValidatedInTheOrderNamed) {
    writeValidProject(root_ / "a.zentik");
    writeValidProject(root_ / "c.zentik");
    writeTextFile(root_ / "broken.zentik", "[]");
    writeZeroWidthProject(root_ / "flat.zentik");
    // Fetched once for both runs below, since the text depends on the file and not on its place
    // among the arguments.
    const std::string brokenLines = failLines("broken.zentik", codecFailureText(root_ / "broken.zentik"));

    expectRun({"validate", "c.zentik", "a.zentik"}, {passLines("c.zentik") + passLines("a.zentik"), "", 0});
    // A failing first file no longer hides the others, nor passes for success.
    expectRun({"validate", "a.zentik", "broken.zentik"},
              {passLines("a.zentik") + brokenLines, "Zentik validation failed for 1 file(s).\n", 1});
    // The valid file stands between two failing ones, which shows that validation goes on after a
    // failure and that the summary counts failures and not files.
    expectRun({"validate", "broken.zentik", "a.zentik", "flat.zentik", "--json"},
              {brokenLines + passLines("a.zentik") +
                   failLines("flat.zentik", "Page 'page-1' has non-positive resolved size."),
               "Zentik validation failed for 2 file(s).\n", 1});
}

TEST_F(ValidateCommandTest, ControlCharactersInPathsAreShownEscapedOnBothStreams) {
    const std::string raw = "gone\x1B[2J\n.zentik";
    const std::string shown = "gone\\u{1B}[2J\\u{A}.zentik";
    std::string error = codecFailureText(root_ / raw);
    // The codec's text contains the raw path, so its expected form needs the same escapes.
    // Searching again from the same position is enough, because the escaped text does not contain
    // the raw one.
    for (std::size_t at = error.find(raw); at != std::string::npos; at = error.find(raw, at)) {
        error.replace(at, raw.size(), shown);
    }

    expectRun({"validate", raw}, {"FAIL " + path(shown) + "\n  error: " + error + "\n",
                                  "Zentik validation failed for " + path(shown) + ".\n", 1});
    // Another command is used to show that the general error line on standard error is escaped
    // too.
    expectRun({"export", "--document", raw, "--format", "png", "--out", "x.png"},
              {"", "zentik: " + error + "\n", 1});
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // "\x07ate" in one piece would read the "a" as part of the number.
    expectRun({"Valid\x1B]0;x\x07"
               "ate"},
              {"", "Unknown command 'Valid\\u{1B}]0;x\\u{7}ate'.\n" + std::string(usageText) + "\n", 2});
}

TEST_F(ValidateCommandTest, AllValidatesEveryFileThenCountsTheFailures) {
    // The names pin the order: numbers compare by value and letter case is ignored, giving 1, 2,
    // 10. Plain byte order would put "File 10" before "file 2".
    writeValidProject(root_ / "File 10.zentik");
    writeTextFile(root_ / "file 2.zentik", "[]");
    writeZeroWidthProject(root_ / "File 1.zentik");
    // This file would fail if it were visited, so its absence from the output shows that the
    // folder is skipped.
    writeTextFile(root_ / "node_modules/skipped.zentik", "[]");
    const std::string lines = failLines("File 1.zentik", "Page 'page-1' has non-positive resolved size.") +
                              failLines("file 2.zentik", codecFailureText(root_ / "file 2.zentik")) +
                              passLines("File 10.zentik");
    const Expected expected{lines, "Zentik validation failed for 2 file(s).\n", 1};

    // Four ways of naming the same workspace must give identical output, with full paths whatever
    // folder the command is run in.
    expectRun({"validate", "--all", root_.native()}, expected, "/");
    expectRun({"validate", "--all"}, expected);
    expectRun({"validate", "--all", "."}, expected);
    expectRun({"validate", "--json", "--all", "Work space"}, expected, sandbox_.path());
}

// Every entry named as a project, in any letter case, is validated: a folder, a link to one or a dangling
// link under such a name fails with its own text instead of being passed over.
TEST_F(ValidateCommandTest, AllValidatesEveryEntryNamedAsAProject) {
    writeValidProject(root_ / "a.zentik");
    writeValidProject(root_ / "Deck.ZENTIK");
    writeValidProject(root_ / "Folder.zentik/inner.zentik");
    fs::create_symlink(root_ / "gone.zentik", root_ / "Old.zentik");
    fs::create_directory_symlink(root_ / "Folder.zentik", root_ / "Shortcut.Zentik");
    // The folder fails under its own name, yet the project inside it is still validated. The
    // linked folder fails as well but is not entered, or inner.zentik would appear a second time
    // below Shortcut.Zentik.
    const std::string lines = passLines("a.zentik") + passLines("Deck.ZENTIK") +
                              failLines("Folder.zentik", codecFailureText(root_ / "Folder.zentik")) +
                              passLines("Folder.zentik/inner.zentik") +
                              failLines("Old.zentik", codecFailureText(root_ / "Old.zentik")) +
                              failLines("Shortcut.Zentik", codecFailureText(root_ / "Shortcut.Zentik"));

    expectRun({"validate", "--all"}, {lines, "Zentik validation failed for 3 file(s).\n", 1});
    expectRun({"validate", "--all", "Deck.ZENTIK"}, {passLines("Deck.ZENTIK"), "", 0});
}

TEST_F(ValidateCommandTest, AllOnOneFileValidatesThatFileOnly) {
    writeValidProject(root_ / "one.zentik");
    // Would fail if the command widened its search to the whole folder.
    writeTextFile(root_ / "other.zentik", "broken");
    expectRun({"validate", "--all", "one.zentik"}, {passLines("one.zentik"), "", 0});
}

TEST_F(ValidateCommandTest, AllFailsWhenNothingIsFoundOrThePathIsMissing) {
    writeTextFile(root_ / "readme.md", "no projects here");
    expectRun({"validate", "--all"}, {"", "No .zentik files found in " + root_.native() + ".\n", 1});
    // An existing file that is not named as a project counts as an empty search, whereas a path
    // that does not exist gets a message of its own.
    expectRun({"validate", "--all", "readme.md"},
              {"", "No .zentik files found in " + path("readme.md") + ".\n", 1});
    // The missing path is shown in full and with its dots resolved, so "Gone/../gone" appears as
    // "gone" below the workspace.
    expectRun({"validate", "--all", "Gone/../gone"}, {"", "Path does not exist: " + path("gone") + "\n", 1});
}

TEST_F(ValidateCommandTest, WarningsNeverChangeTheExitCode) {
    // Pages a and b are both 400 by 300 and b is shifted by 100 each way, so they share an area of
    // 300 by 200. Page c has no position, which adds the second kind of warning.
    writeProject(
        root_ / "overlap.zentik",
        documentWithPages({placedPage("a", 0, 0, 400, 300), placedPage("b", 100, 100, 400, 300), {"c"}}));
    expectRun({"validate", "overlap.zentik"},
              {"PASS " + path("overlap.zentik") + "\n  warning: " + placementWarning("c") +
                   "\n  warning: " + overlapWarning("a", "b") + "\n",
               "", 0});
}

} // namespace
} // namespace zentik::cli
