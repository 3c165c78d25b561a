/*
 * Covers validation from one file up to a whole workspace. validateFile returns a ValidationResult
 * holding the path, error texts and warnings, validateWorkspace turns failed files into a single
 * CLIError, and printValidationResults writes results as PASS and FAIL blocks. The fixture
 * supplies a fresh workspace folder, which each test fills before validating.
 */
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "ZentikCLI/FileValidation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

class FileValidationTest : public ::testing::Test {
  protected:
    // Must stay above root_, whose initializer calls it; members are initialized in order of
    // declaration.
    GitSandbox sandbox_;
    fs::path root_ = sandbox_.makeFolder("Workspace");
};

TEST_F(FileValidationTest, APassingFileCarriesItsWarnings) {
    // Page a covers 0 to 400 across and 0 to 300 down, and b starts at 200, 100, so they share the
    // area from 200 to 400 and 100 to 300. Page c has no placement. The placement warning is
    // expected before the overlap warning.
    writeProject(
        root_ / "deck.zentik",
        documentWithPages({placedPage("a", 0, 0, 400, 300), placedPage("b", 200, 100, 400, 300), {"c"}}));
    EXPECT_EQ(
        validateFile(root_ / "deck.zentik"),
        (ValidationResult{root_ / "deck.zentik", {}, {placementWarning("c"), overlapWarning("a", "b")}}));
}

TEST_F(FileValidationTest, AFailingFileCarriesOneErrorTextAndNoWarnings) {
    writeTextFile(root_ / "broken.zentik", "{\"schemaVersion\": \"0.1\"");
    writeTextFile(root_ / "notes.txt", "remember the milk\n");
    writeTextFile(root_ / "old.zentik", "{\"schemaVersion\": \"0.0\"}");
    sandbox_.makeFolder("Workspace/folder.zentik");
    writeZeroWidthProject(root_ / "flat.zentik");
    // Its only page is unplaced, so were it passing it would be warned about.
    const DesignDocument unplacedZeroWidth =
        documentWithPages({{"p", Dimension::fixed(0), Dimension::fixed(300)}});
    writeProject(root_ / "unplaced.zentik", unplacedZeroWidth);

    struct Row {
        fs::path file;
        std::string expectedError;
    };
    // The first five cannot be read as a document, so the codec's own text is expected. The last
    // two are read successfully and fail on the page size instead.
    const std::vector<Row> rows = {
        {root_ / "broken.zentik", codecFailureText(root_ / "broken.zentik")},
        {root_ / "notes.txt", codecFailureText(root_ / "notes.txt")},
        {root_ / "old.zentik", codecFailureText(root_ / "old.zentik")},
        {root_ / "missing.zentik", codecFailureText(root_ / "missing.zentik")},
        {root_ / "folder.zentik", codecFailureText(root_ / "folder.zentik")},
        {root_ / "flat.zentik", "Page 'page-1' has non-positive resolved size."},
        {root_ / "unplaced.zentik", "Page 'p' has non-positive resolved size."},
    };
    for (const Row& row : rows) {
        // Guards the table itself: an empty expected text would make the comparison below say
        // nothing about the message.
        EXPECT_FALSE(row.expectedError.empty()) << row.file;
        EXPECT_EQ(validateFile(row.file), (ValidationResult{row.file, {row.expectedError}, {}})) << row.file;
    }
}

TEST_F(FileValidationTest, WorkspaceValidationNamesEveryFailedFileWithoutAFinalLineFeed) {
    writeValidProject(root_ / "a-good.zentik");
    writeTextFile(root_ / "b-broken.zentik", "not json");
    writeZeroWidthProject(root_ / "Decks/c-flat.zentik", "flat");
    // The passing file is left out, and line feeds stand only between entries. The file in the
    // root comes before the one in Decks, although "Decks" sorts before "b-broken" by byte value,
    // so a plain byte sort of the paths would break this.
    const std::string expected =
        "Zentik workspace validation failed:\n" + (root_ / "b-broken.zentik").native() + ": " +
        codecFailureText(root_ / "b-broken.zentik") + "\n" + (root_ / "Decks/c-flat.zentik").native() +
        ": Page 'flat' has non-positive resolved size.";
    // The path goes in as "Decks/..", yet the expected text names files directly under root_, so
    // the path has to be normalized before it is reported.
    EXPECT_EQ(cliFailureOf([&] { validateWorkspace(root_ / "Decks/.."); }), (CLIFailure{expected, 1}));
}

TEST_F(FileValidationTest, WorkspaceValidationPassesQuietlyOrFailsWhenNothingIsFound) {
    EXPECT_EQ(cliFailureOf([&] { validateWorkspace(root_ / "."); }),
              (CLIFailure{"No .zentik files found in " + root_.native() + ".", 1}));

    writeValidProject(root_ / "good.zentik");
    // This content is not JSON, so validation would throw if the search went into .git.
    writeTextFile(root_ / ".git/broken.zentik", "ignored");
    EXPECT_NO_THROW(validateWorkspace(root_));

    EXPECT_EQ(cliFailureOf([&] { validateWorkspace(root_ / "gone"); }),
              (CLIFailure{"Path does not exist: " + (root_ / "gone").native(), 1}));
}

TEST(PrintValidationResultsTest, PrintsOneBlockPerResultInOrder) {
    // Warnings alone do not turn a result into FAIL: the first has two and still prints PASS,
    // while the last has neither and prints just its PASS line.
    const std::vector<ValidationResult> results = {
        {"/w/a.zentik", {}, {"first warning", "second warning"}},
        {"/w/b.zentik", {"it broke"}, {}},
        {"/w/c.zentik", {}, {}},
    };
    std::ostringstream output;
    const CLIContext context{"/w", output};
    printValidationResults(results, context);
    EXPECT_EQ(output.str(), "PASS /w/a.zentik\n"
                            "  warning: first warning\n"
                            "  warning: second warning\n"
                            "FAIL /w/b.zentik\n"
                            "  error: it broke\n"
                            "PASS /w/c.zentik\n");
}

} // namespace
} // namespace zentik::cli
