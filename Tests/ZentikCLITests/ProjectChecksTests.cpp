/*
 * Checks the validation steps from single documents up to whole folders. A viewport is inferred
 * from the pages, the layout engine runs at that size, and the resolved page frames are then
 * tested for area; warnings are worked out separately and do not fail a file. The file-level tests
 * write projects into a sandbox and compare the reported texts with those of the codec. Failures
 * are compared as values, message and exit code together, so a changed wording breaks a test.
 */
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignLayout/LayoutErrors.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "ZentikCLI/ProjectChecks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
using validator = ZentikPipelineValidator;

struct ViewportRow {
    std::string name;
    std::vector<PageSpec> pages;
    Size expected;
};

// Each axis takes its own maximum, so the result may match no single page: 800x600 and 1200x400
// give 1200x600. A length that is not fixed counts as 1440 across or 900 down, and a result below
// 1 is raised to 1.
TEST(ZentikPipelineValidatorTest, InferredViewportTakesTheLargestPageLengthPerAxis) {
    // NaN compares false with everything, so a maximum that starts from it could stay stuck there.
    // The NaN page therefore comes first in its row, ahead of the page that must win.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<ViewportRow> rows = {
        {"fill width counts as 1440",
         {{"a", Dimension::fill(), Dimension::fixed(300)},
          {"b", Dimension::fixed(800), Dimension::fixed(200)}},
         {1440, 300}},
        {"axes taken separately",
         {{"a", Dimension::fixed(800), Dimension::fixed(600)},
          {"b", Dimension::fixed(1200), Dimension::fixed(400)}},
         {1200, 600}},
        {"no pages", {}, {1440, 900}},
        {"below 1 becomes 1", {{"a", Dimension::fixed(0.5), Dimension::fixed(0.5)}}, {1, 1}},
        {"negative becomes 1", {{"a", Dimension::fixed(-20), Dimension::fixed(0)}}, {1, 1}},
        {"hug height counts as 900", {{"a", Dimension::fixed(500), Dimension::hug()}}, {500, 900}},
        {"fill height counts as 900", {{"a", Dimension::fixed(500), Dimension::fill()}}, {500, 900}},
        {"small fixed pages stay small", {{"a", Dimension::fixed(120), Dimension::fixed(80)}}, {120, 80}},
        {"a NaN length does not hide the others",
         {{"a", Dimension::fixed(nan), Dimension::fixed(nan)},
          {"b", Dimension::fixed(300), Dimension::fixed(200)}},
         {300, 200}},
    };
    for (const ViewportRow& row : rows) {
        EXPECT_EQ(validator::inferredViewport(documentWithPages(row.pages)), row.expected) << row.name;
    }
}

TEST(ZentikPipelineValidatorTest, InferredViewportSkipsPageIdsWithoutANode) {
    DesignDocument document = documentWithPages({{"a", Dimension::fixed(300), Dimension::fixed(200)}});
    // Put in front, so that a lookup that stops at the first unknown id would miss the real page
    // behind it.
    document.pages.insert(document.pages.begin(), NodeID("ghost"));
    EXPECT_EQ(validator::inferredViewport(document), (Size{300, 200}));

    // With no page left to measure, the result is the same default as for an empty page list.
    DesignDocument onlyGhosts = DesignDocument::empty("0.1");
    onlyGhosts.pages = {NodeID("ghost")};
    EXPECT_EQ(validator::inferredViewport(onlyGhosts), (Size{1440, 900}));
}

// Turns the thrown failure into a value, so a test can compare message and exit code in one step.
CLIFailure pageFrameFailure(const DesignDocument& document, const ResolvedLayout& layout) {
    return cliFailureOf([&] { validator::validatePageFrames(document, layout); });
}

// Builds a layout entry without the engine, which lets tests use sizes such as NaN or -1 directly.
// Both rectangles are the same and the transform moves to their origin, so the entry is consistent
// with itself.
ResolvedNodeLayout entryWithGlobalFrame(const std::string& id, Rect frame) {
    return ResolvedNodeLayout{NodeID(id), frame, frame, Transform2D::translation(frame.x, frame.y)};
}

TEST(ZentikPipelineValidatorTest, APageOfZeroWidthHasNoUsableFrame) {
    const DesignDocument document =
        documentWithPages({placedPage("wide", 0, 0, 400, 300), placedPage("flat", 500, 0, 0, 300)});
    // The engine itself accepts a zero width; it is the later frame check that refuses it. "wide"
    // comes first and passes, so the check has to go on to the second page.
    const ResolvedLayout layout = LayoutEngine{}.layout(document, validator::inferredViewport(document));
    EXPECT_EQ(pageFrameFailure(document, layout),
              (CLIFailure{"Page 'flat' has non-positive resolved size.", 1}));
}

TEST(ZentikPipelineValidatorTest, PageFramesFailAtTheFirstBadPageInPageOrder) {
    const DesignDocument document = documentWithPages({{"a"}, {"b"}, {"c"}});
    // NaN is neither above zero nor at or below it, so a test written as "width <= 0" would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        std::string name;
        std::vector<ResolvedNodeLayout> entries;
        CLIFailure expected;
    };
    // Most rows hold more than one fault, to show which is reported. In the first, "b" has no
    // entry and "c" has zero width, and "b" is named because it comes earlier; the kind of fault
    // plays no part.
    const std::vector<Row> rows = {
        {"missing entry before a bad size",
         {entryWithGlobalFrame("a", {0, 0, 10, 10}), entryWithGlobalFrame("c", {0, 0, 0, 10})},
         {"Missing resolved layout for page 'b'.", 1}},
        {"bad size before a missing entry",
         {entryWithGlobalFrame("a", {0, 0, 10, 10}), entryWithGlobalFrame("b", {0, 0, 10, -1})},
         {"Page 'b' has non-positive resolved size.", 1}},
        {"zero height",
         {entryWithGlobalFrame("a", {0, 0, 10, 0}), entryWithGlobalFrame("b", {0, 0, 10, 10})},
         {"Page 'a' has non-positive resolved size.", 1}},
        {"NaN width",
         {entryWithGlobalFrame("a", {0, 0, nan, 10})},
         {"Page 'a' has non-positive resolved size.", 1}},
    };
    for (const Row& row : rows) {
        ResolvedLayout layout;
        for (const ResolvedNodeLayout& entry : row.entries) {
            // A page left out of the row has no entry here, which is how the missing cases arise.
            layout.nodesById.emplace(entry.nodeId, entry);
        }
        EXPECT_EQ(pageFrameFailure(document, layout), row.expected) << row.name;
    }
}

TEST(ZentikPipelineValidatorTest, PageFramesPassWhenEveryPageHasArea) {
    const DesignDocument document = documentWithPages({{"a"}, {"b"}});
    ResolvedLayout layout;
    // Position does not matter, nor does a size below one: a frame at -50 that is 0.5 wide and
    // high still has area.
    layout.nodesById.emplace(NodeID("a"), entryWithGlobalFrame("a", {-50, -50, 0.5, 0.5}));
    layout.nodesById.emplace(NodeID("b"), entryWithGlobalFrame("b", {0, 0, 1, 1}));
    EXPECT_NO_THROW(validator::validatePageFrames(document, layout));
}

struct WarningsRow {
    std::string name;
    std::vector<PageSpec> pages;
    std::vector<std::string> expected;
};

TEST(ZentikPipelineValidatorTest, WarningsListPlacementsThenOverlappingPairsInPageOrder) {
    // A page missing either coordinate gets a placement warning, and these come before the
    // overlaps. Pairs follow page order, the earlier page first: A-B, A-C, B-C. Sharing an edge is
    // no overlap, as when one page ends at x = 400 and the next begins there. In the last row A
    // spans 0 to 100 and C 50 to 150 on both axes, so they are reported although B stands between
    // them in the list.
    const std::vector<WarningsRow> rows = {
        {"placed pages apart", {placedPage("a", 0, 0, 400, 300), placedPage("b", 500, 0, 400, 300)}, {}},
        {"placed pages sharing an edge",
         {placedPage("a", 0, 0, 400, 300), placedPage("b", 400, 0, 400, 300)},
         {}},
        {"y missing with x set",
         {{"a", Dimension::fixed(400), Dimension::fixed(300), 0.0, std::nullopt}},
         {placementWarning("a")}},
        {"x missing with y set",
         {{"a", Dimension::fixed(400), Dimension::fixed(300), std::nullopt, 0.0}},
         {placementWarning("a")}},
        {"x and y missing", {{"a"}}, {placementWarning("a")}},
        // Derived placement puts pages 120 apart, so unplaced pages never overlap each other.
        {"two unplaced pages", {{"a"}, {"b"}}, {placementWarning("a"), placementWarning("b")}},
        {"three mutually overlapping pages",
         {placedPage("A", 0, 0, 1000, 800),
          {"B", Dimension::fixed(1000), Dimension::fixed(800), 100.0, std::nullopt},
          placedPage("C", 200, 100, 1000, 800)},
         {placementWarning("B"), overlapWarning("A", "B"), overlapWarning("A", "C"),
          overlapWarning("B", "C")}},
        {"only the overlapping pair",
         {placedPage("A", 0, 0, 100, 100), placedPage("B", 5000, 0, 100, 100),
          placedPage("C", 50, 50, 100, 100)},
         {overlapWarning("A", "C")}},
    };
    for (const WarningsRow& row : rows) {
        EXPECT_EQ(validator::warnings(documentWithPages(row.pages)), row.expected) << row.name;
    }
}

TEST(ZentikPipelineValidatorTest, APageListedTwiceIsWarnedAboutOnceAndNeverOverlapsItself) {
    DesignDocument document = documentWithPages({{"a", Dimension::fixed(400), Dimension::fixed(300), 0.0}});
    // Repeats the id without adding a node. Compared as two separate pages, the entries would have
    // identical frames and be reported as overlapping.
    document.pages.push_back(NodeID("a"));
    EXPECT_EQ(validator::warnings(document), (std::vector<std::string>{placementWarning("a")}));
}

TEST(ZentikPipelineValidatorTest, WarningsOfADocumentThatCannotBeLaidOutAreThePlacementsAlone) {
    DesignDocument document = documentWithPages({placedPage("a", 0, 0, 400, 300), {"b"}});
    // A child id with no node behind it makes layout throw, while the page's own stored position
    // stays intact.
    document.nodesById.update(NodeID("a"),
                              [](DesignNode& page) { page.children.push_back(NodeID("ghost")); });
    // Establishes the premise: if this layout succeeded, the next check would show nothing about
    // the failure path. Overlaps need resolved frames, whereas placement warnings need just the
    // stored x and y, so the latter survive.
    ASSERT_THROW(LayoutEngine{}.layout(document, {1440, 900}), DesignDocumentError);
    EXPECT_EQ(validator::warnings(document), (std::vector<std::string>{placementWarning("b")}));
}

TEST(ValidationPipelineTest, ReturnsTheLayoutAtTheInferredViewport) {
    const DesignDocument document = test_support::minimalValid();
    const ResolvedLayout layout = runValidationPipeline(document);
    // The viewport is spelled out rather than taken from inferredViewport, so the expected value
    // does not move along with the function under test.
    EXPECT_EQ(layout, LayoutEngine{}.layout(document, {1080, 1350}));
}

TEST(ValidationPipelineTest, LetsTheFailingStepsErrorThroughUnchanged) {
    // The three parts fail at different stages: a broken tree, a document with no page to lay out,
    // and a layout whose page has no area. Each keeps its own error type, so callers can still
    // tell them apart.
    DesignDocument broken = test_support::minimalValid();
    broken.nodesById.update(NodeID("row-1"),
                            [](DesignNode& row) { row.children.push_back(NodeID("ghost")); });
    try {
        runValidationPipeline(broken);
        // ADD_FAILURE records the failure and carries on, where FAIL would return and skip the
        // remaining stages.
        ADD_FAILURE() << "a broken tree passed";
    } catch (const DesignDocumentError& error) {
        EXPECT_EQ(error, DesignDocumentError::childNotFound(NodeID("ghost")));
    }

    try {
        runValidationPipeline(DesignDocument::empty("0.1"));
        ADD_FAILURE() << "a document without pages passed";
    } catch (const LayoutError& error) {
        EXPECT_EQ(error, LayoutError::missingPage());
    }

    const DesignDocument zeroWidth = documentWithPages({placedPage("p", 0, 0, 0, 300)});
    EXPECT_EQ(cliFailureOf([&] { runValidationPipeline(zeroWidth); }),
              (CLIFailure{"Page 'p' has non-positive resolved size.", 1}));
}

namespace fs = std::filesystem;

class ValidatedFilesTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // Initialised from sandbox_, so it must stay declared after it; members are initialised in
    // declaration order.
    fs::path file_ = sandbox_.makeFolder("Workspace") / "deck.zentik";

    // Replaces the file with a valid project that differs in its title alone, so the title tells
    // which write a later read saw.
    void writeTitled(const std::string& title) {
        ZentikProject project;
        project.schemaVersion = "0.1";
        project.metadata.title = title;
        project.metadata.appVersion = "0.1";
        project.document = test_support::minimalValid();
        ZentikProjectCodec{}.write(project, file_);
    }
};

TEST_F(ValidatedFilesTest, TheRetainedFileIsReadAsItStandsNow) {
    writeTitled("First");
    ValidatedFiles files(file_);
    files.check(file_);
    // Changes the file after it has passed, so a result kept from the earlier check would still
    // say "First".
    writeTitled("Second");
    const ValidatedFiles::PassedFile read = files.readRetained();
    EXPECT_EQ(read.project.metadata.title, "Second");
    // The bytes must belong to the same version as the parsed project, since a caller may compare
    // or record them later.
    EXPECT_EQ(read.bytes, readBytes(file_));
}

TEST_F(ValidatedFilesTest, RecordedBytesAreTrustedButAnyOtherContentIsChecked) {
    writeTitled("First");
    ValidatedFiles files(file_);
    // Works without an earlier call to check, so the order of the two is free.
    EXPECT_EQ(files.readRetained().project.metadata.title, "First");

    // Bytes recorded as passing are not checked again, whatever they hold.
    writeTextFile(file_, "not a project");
    // The content could not pass a real check, so the next line succeeds just because the bytes
    // equal the recorded ones.
    files.recordPassed(file_, "not a project");
    EXPECT_NO_THROW(files.check(file_));

    // The path is unchanged but the bytes differ from the record, so the codec runs again and
    // throws.
    writeTextFile(file_, "not a project either");
    EXPECT_THROW(files.check(file_), ZentikProjectError);

    writeTitled("Third");
    // Recording skips the check, not the decoding: the project must still come back parsed, with
    // its title.
    files.recordPassed(file_, readBytes(file_));
    EXPECT_EQ(files.readRetained().project.metadata.title, "Third");
}

class FileValidationTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // Depends on sandbox_, so the order of the two members matters.
    fs::path root_ = sandbox_.makeFolder("Workspace");
};

TEST_F(FileValidationTest, APassingFileCarriesItsWarnings) {
    // "a" covers x 0 to 400 and y 0 to 300, "b" covers x 200 to 600 and y 100 to 400, so they
    // share an area. "c" has no stored position and brings the placement warning, which is listed
    // first.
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
    // A directory with a project's extension, so that opening it fails although the name looks
    // right.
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
    // The codec's texts are asked for at run time, so these rows check that the report passes them
    // on unchanged and need no edit when the codec rewords them.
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
        // codecFailureText returns an empty string when the codec reads the file after all; this
        // names the row in which that happened.
        EXPECT_FALSE(row.expectedError.empty()) << row.file;
        EXPECT_EQ(validateFile(row.file), (ValidationResult{row.file, {row.expectedError}, {}})) << row.file;
    }
}

TEST_F(FileValidationTest, WorkspaceValidationNamesEveryFailedFileWithoutAFinalLineFeed) {
    writeValidProject(root_ / "a-good.zentik");
    writeTextFile(root_ / "b-broken.zentik", "not json");
    writeZeroWidthProject(root_ / "Decks/c-flat.zentik", "flat");
    // The passing file is not named, and the first failure does not stop the run. "b-broken" comes
    // before "Decks" although a capital D sorts ahead of b in byte order, so the list is not in
    // plain byte order of the paths.
    const std::string expected =
        "Zentik workspace validation failed:\n" + (root_ / "b-broken.zentik").native() + ": " +
        codecFailureText(root_ / "b-broken.zentik") + "\n" + (root_ / "Decks/c-flat.zentik").native() +
        ": Page 'flat' has non-positive resolved size.";
    // The ".." is resolved before paths are reported, so the expected text starts from root_
    // itself.
    EXPECT_EQ(cliFailureOf([&] { validateWorkspace(root_ / "Decks/.."); }), (CLIFailure{expected, 1}));
}

TEST_F(FileValidationTest, WorkspaceValidationPassesQuietlyOrFailsWhenNothingIsFound) {
    // Runs while the folder is still empty. Finding nothing is a failure, so a mistyped folder
    // cannot pass as valid, and the trailing "." is gone from the message.
    EXPECT_EQ(cliFailureOf([&] { validateWorkspace(root_ / "."); }),
              (CLIFailure{"No .zentik files found in " + root_.native() + ".", 1}));

    writeValidProject(root_ / "good.zentik");
    // Would fail validation if the walk entered .git, so passing shows that the folder is skipped.
    writeTextFile(root_ / ".git/broken.zentik", "ignored");
    EXPECT_NO_THROW(validateWorkspace(root_));

    EXPECT_EQ(cliFailureOf([&] { validateWorkspace(root_ / "gone"); }),
              (CLIFailure{"Path does not exist: " + (root_ / "gone").native(), 1}));
}

TEST(PrintValidationResultsTest, PrintsOneBlockPerResultInOrder) {
    // PASS or FAIL depends on errors alone: the first result has two warnings and still passes,
    // and the last has nothing to list and prints a single line.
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
