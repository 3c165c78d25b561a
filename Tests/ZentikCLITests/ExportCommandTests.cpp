/*
 * Checks the export command from its typed options to the file on disk, and the helpers that
 * choose the target, options, format and file name. The command tests write a project into a
 * sandbox folder, run the tool there through the shared fixture and compare the printed text, the
 * exit code and the written file, reading PNG sizes from the file's own header. Refused exports
 * must also leave the folder as it was. The helper tests need no files: they call the functions on
 * documents built in memory and compare the result or the thrown failure.
 */
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"
#include "Fixtures/DocumentFixtures.hpp"
#include "ProjectFiles.hpp"

#include "DesignExporting/ZentikExportError.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/ExportCommand.hpp"
#include "ZentikCLI/Options.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// The literals form a single line, printed when --document is missing. It names the size,
// background and embedding options that the export line of the general usage leaves out.
const std::string exportUsage =
    "Usage: zentik export --document <file.zentik> --format png|svg --out <path> [--page <id-or-name> | "
    "--node <id-or-name>] [--scale <n> | --width <px> [--height <px>]] "
    "[--background document|transparent|#RRGGBB] [--embed-images]";

// Both dimensions are fixed, so the layout has no reason to derive a size from content and a test
// can expect these very numbers in the printed summary.
DesignNode sizedNode(const std::string& id, NodeType type, const std::string& name, double width,
                     double height) {
    DesignNode node = test_support::makeNode(id, type, name);
    node.authored.layout.width = Dimension::fixed(width);
    node.authored.layout.height = Dimension::fixed(height);
    return node;
}

// Two placed pages. "Home" (1080 x 1350) holds the frame "hero" ("Hero Banner", 400 x 300), a "Card" of
// 200 x 100 and a path node; "About" (500 x 400) holds another "Card", of 50 x 60, whose id sorts first.
DesignDocument twoPageDocument() {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode home = test_support::makePage("home", 1080, 1350);
    home.name = "Home";
    home.authored.layout.x = 0;
    home.authored.layout.y = 0;
    DesignNode about = test_support::makePage("about", 500, 400);
    about.name = "About";
    // About starts at 2000, to the right of Home's edge at 1080, so the two pages do not overlap.
    about.authored.layout.x = 2000;
    about.authored.layout.y = 0;
    test_support::addRootPage(document, home);
    test_support::addRootPage(document, about);
    test_support::attach(document, NodeID("home"),
                         sizedNode("hero", NodeType::frame, "Hero Banner", 400, 300));
    test_support::attach(document, NodeID("home"), sizedNode("z-card", NodeType::card, "Card", 200, 100));
    test_support::attach(document, NodeID("home"), sizedNode("squiggle", NodeType::path, "Squiggle", 40, 20));
    test_support::attach(document, NodeID("about"), sizedNode("a-card", NodeType::card, "Card", 50, 60));
    return document;
}

// The defaults have a ratio of 4 to 5, which gives whole pixels for the scales and widths used
// below. A test passes its own width only when the page size itself is the subject.
DesignDocument onePageDocument(double width = 1080, double height = 1350) {
    DesignDocument document = DesignDocument::empty("0.1");
    DesignNode page = test_support::makePage("poster", width, height);
    page.name = "Poster";
    page.authored.layout.x = 0;
    page.authored.layout.y = 0;
    test_support::addRootPage(document, page);
    return document;
}

// Starts as 0 x 0, the value pngSize returns for a file that is too short. The defaulted
// comparison lets the tests compare both sides at once.
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Reads four bytes, highest first: 00 00 01 90 gives 0, 0, 1 and then 1 * 256 + 144 = 400. The
// caller must make sure that offset + 3 lies inside the string.
std::uint32_t bigEndian(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index) {
        // Plain char may be signed, and a byte such as 0x90 would then widen to a negative number
        // and set the upper bits of the result. The cast keeps it at 144.
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + index]);
    }
    return value;
}

// The size in the IHDR chunk of a PNG file; fails the test for anything else.
PixelSize pngSize(const fs::path& file) {
    const std::string bytes = readBytes(file);
    EXPECT_GE(bytes.size(), 24U);
    // EXPECT_GE records the failure but goes on, and an ASSERT cannot be used in a function that
    // returns a value. This return keeps the reads below inside the string. The 24 bytes are the
    // signature (8), the chunk length (4), its type (4), the width (4) and the height (4).
    if (bytes.size() < 24) {
        return {};
    }
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    return {bigEndian(bytes, 16), bigEndian(bytes, 20)};
}

class ExportCommandTest : public ::testing::Test {
  protected:
    // The three members build on each other and must keep this order: the sandbox makes the
    // folder, and the document path lies in it. The space in the folder's name puts one into the
    // paths that the tool prints.
    GitSandbox sandbox_;
    fs::path folder_ = sandbox_.makeFolder("Work space");
    fs::path document_ = folder_ / "poster.zentik";

    // The sandbox folder is passed as the current folder, so relative paths in the arguments are
    // resolved there and not where the test program runs.
    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, folder_);
    }

    // The document is given by a relative path and the extra arguments follow it. The project file
    // must have been written to document_ first, except where its absence is the subject.
    CommandLineRun exportWith(const CLIArguments& extra) const {
        CLIArguments arguments = {"export", "--document", "poster.zentik"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return run(arguments);
    }

    // A failed run: nothing on standard output, exactly `message` and a line feed on standard error.
    static void expectFailure(const CommandLineRun& result, const std::string& message, int exitCode) {
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, message + "\n");
        EXPECT_EQ(result.exitCode, exitCode);
    }

    void expectNothingWritten(const fs::path& out) const {
        EXPECT_FALSE(fs::exists(out)) << out;
        // No temporary file is left behind either.
        std::vector<fs::path> entries;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            entries.push_back(entry.path());
        }
        // The whole folder must hold the project file and nothing else, so this also finds a stray
        // file under another name or a folder made for the output. A test that puts further files
        // into the folder cannot use this check.
        EXPECT_EQ(entries, std::vector<fs::path>{document_});
    }
};

TEST_F(ExportCommandTest, MissingOrUnusableOptionsAreUsageErrors) {
    writeProject(document_, onePageDocument());
    struct Row {
        CLIArguments arguments;
        std::string message;
    };
    // The first two rows show that a missing --document gives the usage even when the other
    // options are present. After that the first problem found gets its own sentence, and "jpg" is
    // treated like a missing format.
    const std::vector<Row> rows = {
        {{"export"}, exportUsage},
        {{"export", "--format", "png", "--out", "x.png"}, exportUsage},
        {{"export", "--document", "poster.zentik", "--out", "x.png"}, "Export requires --format png|svg."},
        {{"export", "--document", "poster.zentik", "--format", "jpg", "--out", "x.png"},
         "Export requires --format png|svg."},
        {{"export", "--document", "poster.zentik", "--format", "png"}, "Export requires --out <path>."},
        // The format is judged before the out path, and both before the file is read.
        {{"export", "--document", "missing.zentik", "--format", "gif"}, "Export requires --format png|svg."},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        // A failure inside expectFailure is reported at a line of that helper, so the trace is
        // what tells which row it belongs to.
        SCOPED_TRACE(testing::PrintToString(row.arguments));
        expectFailure(result, row.message, 2);
    }
    expectNothingWritten(folder_ / "x.png");
}

TEST_F(ExportCommandTest, OnePageDocumentExportsItsPageIntoAFolderUnderTheNodeName) {
    writeProject(document_, onePageDocument());
    fs::create_directories(folder_ / "out");

    // Three things are checked in one run: the format is accepted in capitals but printed in small
    // letters, "out/./" is reduced to the plain folder path, and no target is needed when there is
    // only one page.
    const CommandLineRun result = exportWith({"--format", "SVG", "--out", "out/./"});

    const fs::path written = folder_ / "out" / "poster.svg";
    EXPECT_EQ(result.standardOutput, "Exported svg 1080x1350 to " + written.native() + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(readBytes(written).starts_with("<svg")) << readBytes(written).substr(0, 40);
}

TEST_F(ExportCommandTest, AFolderReceivesTheFileUnderTheTargetNodeName) {
    writeProject(document_, twoPageDocument());
    fs::create_directories(folder_ / "renders");

    // The target is given by its id "hero", but the file name comes from the node's name: "Hero
    // Banner" becomes "hero-banner", and the format adds ".png".
    const CommandLineRun result = exportWith({"--format", "png", "--out", "renders", "--node", "hero"});

    const fs::path written = folder_ / "renders" / "hero-banner.png";
    EXPECT_EQ(result.standardOutput, "Exported png 400x300 to " + written.native() + "\n");
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // The parentheses are needed because the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(pngSize(written), (PixelSize{400, 300}));
}

TEST_F(ExportCommandTest, ScaledPngMatchesThePrintedSizeAndSvgPrintsTheExportedArea) {
    writeProject(document_, onePageDocument());

    // 1080 x 1350 at scale 2 gives 2160 x 2700. The out path has no picture extension and is used
    // as typed; nothing is appended to it.
    const CommandLineRun png = exportWith({"--format", "png", "--out", "poster@2x", "--scale", "2"});
    EXPECT_EQ(png.standardOutput, "Exported png 2160x2700 to " + (folder_ / "poster@2x").native() + "\n");
    EXPECT_EQ(png.exitCode, 0) << png.standardError;
    EXPECT_EQ(pngSize(folder_ / "poster@2x"), (PixelSize{2160, 2700}));

    // The SVG keeps the area's own size in points; the scale only passes the exporter's checks.
    const CommandLineRun svg = exportWith({"--format", "svg", "--out", "poster.svg", "--scale", "2"});
    EXPECT_EQ(svg.standardOutput, "Exported svg 1080x1350 to " + (folder_ / "poster.svg").native() + "\n");
    EXPECT_EQ(svg.exitCode, 0) << svg.standardError;
}

TEST_F(ExportCommandTest, WidthAndHeightDecideThePngSize) {
    writeProject(document_, onePageDocument());

    // With only a width the height follows the page's ratio: 540 / 1080 = 0.5, and 1350 * 0.5 =
    // 675. With both given, as below, the ratio is not kept and the picture is exactly 100 x 30.
    const CommandLineRun widthOnly = exportWith({"--format", "png", "--out", "a.png", "--width", "540"});
    EXPECT_EQ(widthOnly.standardOutput, "Exported png 540x675 to " + (folder_ / "a.png").native() + "\n");
    EXPECT_EQ(pngSize(folder_ / "a.png"), (PixelSize{540, 675}));

    const CommandLineRun both =
        exportWith({"--format", "png", "--out", "b.png", "--width", "100", "--height", "30"});
    EXPECT_EQ(both.standardOutput, "Exported png 100x30 to " + (folder_ / "b.png").native() + "\n");
    EXPECT_EQ(pngSize(folder_ / "b.png"), (PixelSize{100, 30}));
}

TEST_F(ExportCommandTest, MultipageDocumentWithoutTargetListsItsPages) {
    writeProject(document_, twoPageDocument());

    const CommandLineRun result = exportWith({"--format", "png", "--out", "x.png"});

    expectFailure(result,
                  "Export needs --page or --node for multipage documents. Available pages: "
                  "home \"Home\", about \"About\"",
                  2);
    expectNothingWritten(folder_ / "x.png");
}

TEST(ExportScopeTest, PagesWithoutANodeAreLeftOutOfTheList) {
    DesignDocument document = twoPageDocument();
    // The ghost goes between the two real pages, so a list that did not skip it would show an
    // extra entry or separator in the middle of the expected text.
    document.pages.insert(document.pages.begin() + 1, NodeID("ghost"));

    EXPECT_EQ(cliFailureOf([&] { exportScope(parseOptions({}), document); }),
              (CLIFailure{"Export needs --page or --node for multipage documents. Available pages: "
                          "home \"Home\", about \"About\"",
                          2}));
}

// A document may list one page many times; the list names each page once, in document order.
TEST(ExportScopeTest, EachPageIsListedOnceInDocumentOrder) {
    struct Row {
        std::string name;
        std::vector<std::string> pages;
    };
    // One "home" followed by 999,999 times "about" must still give two entries. Comparing each
    // entry with all earlier ones would need about 5 * 10^11 steps, so the size also shows whether
    // the work stays in proportion to the list.
    std::vector<std::string> millionTimes(1'000'000, "about");
    millionTimes.front() = "home";
    const std::vector<Row> rows = {
        {"repeated around another", {"about", "home", "about", "home"}},
        {"one page a million times after another", millionTimes},
    };
    const std::string expected = "Export needs --page or --node for multipage documents. Available pages: ";
    for (const Row& row : rows) {
        DesignDocument document = twoPageDocument();
        // Only the list of pages is replaced. The nodes stay in the document, so the names "Home"
        // and "About" can still be found for the ids.
        document.pages.clear();
        for (const std::string& page : row.pages) {
            document.pages.emplace_back(page);
        }
        // The place of the first mention decides the order: about, home, about, home gives "about"
        // and then "home".
        const std::string first =
            row.pages.front() == "home" ? "home \"Home\", about \"About\"" : "about \"About\", home \"Home\"";

        EXPECT_EQ(cliFailureOf([&] { exportScope(parseOptions({}), document); }),
                  (CLIFailure{expected + first, 2}))
            << row.name;
    }
}

TEST_F(ExportCommandTest, TargetsResolveByIdThenByNameAndPageWins) {
    writeProject(document_, twoPageDocument());
    struct Row {
        CLIArguments target;
        std::string size;
    };
    // "about" is an id and "Home" a name, and both work for --page. When --page and --node are
    // both given the page is exported, whichever was typed first: 500x400 and not the 400x300 of
    // the hero.
    const std::vector<Row> rows = {
        {{"--node", "hero"}, "400x300"},
        {{"--node", "Hero Banner"}, "400x300"},
        {{"--page", "Home"}, "1080x1350"},
        {{"--page", "about"}, "500x400"},
        {{"--page", "about", "--node", "hero"}, "500x400"},
        {{"--node", "hero", "--page", "about"}, "500x400"},
        // Two nodes are named Card: the one on the first page, whatever the ids.
        {{"--node", "Card"}, "200x100"},
    };
    for (const Row& row : rows) {
        CLIArguments arguments = {"--format", "svg", "--out", "target.svg"};
        arguments.insert(arguments.end(), row.target.begin(), row.target.end());
        const CommandLineRun result = exportWith(arguments);
        // The home page also warns about its path node on the following line.
        EXPECT_TRUE(result.standardOutput.starts_with("Exported svg " + row.size + " to " +
                                                      (folder_ / "target.svg").native() + "\n"))
            << testing::PrintToString(row.target) << result.standardOutput;
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
    }
}

TEST(ResolveExportNodeTest, AShadowedNameIsAlwaysTheFirstInPageOrder) {
    DesignDocument document = twoPageDocument();
    // More same-named nodes on the second page, so no table order can hide a wrong walk.
    for (const std::string id : {"b-card", "c-card", "d-card", "0-card"}) {
        test_support::attach(document, NodeID("about"), sizedNode(id, NodeType::card, "Card", 10, 10));
    }
    // No set of types means that any type is accepted. The name "Card" leads to the first page's
    // node although its id sorts last, while "a-card" is an exact id and is found directly on the
    // second page.
    EXPECT_EQ(resolveExportNode("Card", document, std::nullopt), NodeID("z-card"));
    EXPECT_EQ(resolveExportNode("a-card", document, std::nullopt), NodeID("a-card"));
}

TEST_F(ExportCommandTest, UnknownOrWrongTypeTargetsAreUsageErrors) {
    writeProject(document_, twoPageDocument());
    struct Row {
        CLIArguments target;
        std::string message;
    };
    // A target that exists but is no page gets a different message from one that does not exist,
    // whether it was found by id or by name. Names are compared with their letter case, so "HOME"
    // finds nothing.
    const std::vector<Row> rows = {
        {{"--page", "hero"}, "Export target 'hero' must be one of: page."},
        {{"--page", "Hero Banner"}, "Export target 'Hero Banner' must be one of: page."},
        {{"--node", "nowhere"}, "No export target found for 'nowhere'."},
        {{"--page", "HOME"}, "No export target found for 'HOME'."},
    };
    for (const Row& row : rows) {
        CLIArguments arguments = {"--format", "png", "--out", "x.png"};
        arguments.insert(arguments.end(), row.target.begin(), row.target.end());
        const CommandLineRun result = exportWith(arguments);
        SCOPED_TRACE(testing::PrintToString(row.target));
        expectFailure(result, row.message, 2);
    }
    expectNothingWritten(folder_ / "x.png");
}

TEST(ResolveExportNodeTest, AllowedTypesAreListedByNameInOrder) {
    const DesignDocument document = twoPageDocument();
    EXPECT_EQ(
        cliFailureOf([&] {
            // The set is written as text, page, card, but the message must list the names
            // alphabetically, so it cannot depend on the order in which the types are given here.
            // The node "hero" is a frame and fits none of them.
            resolveExportNode("hero", document, std::set{NodeType::text, NodeType::page, NodeType::card});
        }),
        (CLIFailure{"Export target 'hero' must be one of: card, page, text.", 2}));
}

TEST_F(ExportCommandTest, MalformedNumbersAreReportedInOptionOrder) {
    writeProject(document_, onePageDocument());
    struct Row {
        CLIArguments numbers;
        std::string message;
    };
    // The numbers are read as scale, width, height, whatever order they were typed in, so the
    // first row reports "abc" although the width comes first. Spaces around a number and an empty
    // value are refused. These are usage errors and end with 2.
    const std::vector<Row> rows = {
        {{"--width", "xyz", "--scale", "abc"}, "Expected a number, got 'abc'."},
        {{"--height", "h", "--width", "xyz"}, "Expected a number, got 'xyz'."},
        {{"--scale", " 1"}, "Expected a number, got ' 1'."},
        {{"--width", "1 "}, "Expected a number, got '1 '."},
        {{"--height", ""}, "Expected a number, got ''."},
    };
    for (const Row& row : rows) {
        CLIArguments arguments = {"--format", "png", "--out", "x.png"};
        arguments.insert(arguments.end(), row.numbers.begin(), row.numbers.end());
        const CommandLineRun result = exportWith(arguments);
        SCOPED_TRACE(testing::PrintToString(row.numbers));
        expectFailure(result, row.message, 2);
    }
    expectNothingWritten(folder_ / "x.png");
}

TEST_F(ExportCommandTest, NonFiniteNumbersAreReadAndRefusedByTheExporter) {
    writeProject(document_, onePageDocument());
    const std::string badScale = "zentik: Export scale must be greater than 0; got ";
    const std::string badSize = "zentik: Export width and height must be greater than 0.";
    struct Row {
        CLIArguments numbers;
        std::string message;
    };
    // These texts are read as numbers, so the refusal comes from the exporter with its prefix and
    // exit code 1 instead of 2. 1e400 is beyond the range of a double and becomes inf. The scale
    // is judged before the size, as the row with both shows.
    const std::vector<Row> rows = {
        {{"--scale", "nan"}, badScale + "nan."},
        {{"--scale", "inf"}, badScale + "inf."},
        {{"--scale", "Infinity"}, badScale + "inf."},
        {{"--scale", "1e400"}, badScale + "inf."},
        {{"--width", "Infinity", "--scale", "NaN"}, badScale + "nan."},
        {{"--width", "inf"}, badSize},
        {{"--width", "-inf"}, badSize},
        {{"--height", "-inf"}, badSize},
        {{"--height", "nan"}, badSize},
        {{"--height", "inf", "--width", "nan"}, badSize},
    };
    // The elements are copied into std::string so that "x." + format joins text; with the bare
    // literals it would not compile. Both formats must refuse the same values, although an SVG is
    // not sized by them.
    for (const std::string format : {"png", "svg"}) {
        for (const Row& row : rows) {
            CLIArguments arguments = {"--format", format, "--out", "x." + format};
            arguments.insert(arguments.end(), row.numbers.begin(), row.numbers.end());
            const CommandLineRun result = exportWith(arguments);
            SCOPED_TRACE(format + testing::PrintToString(row.numbers));
            expectFailure(result, row.message, 1);
            expectNothingWritten(folder_ / ("x." + format));
        }
    }
}

TEST_F(ExportCommandTest, ExporterRefusalsEndWithItsTextAndWriteNothing) {
    writeProject(document_, onePageDocument());
    struct Row {
        CLIArguments numbers;
        std::string message;
    };
    // The values are well formed, so they pass the option reader and end with 1. A width of 1e12
    // is positive and finite and fails only when the picture is encoded. A scale typed as "0" is
    // reported as 0.0.
    const std::vector<Row> rows = {
        {{"--width", "1e12"}, "zentik: Could not encode PNG export."},
        {{"--scale", "0"}, "zentik: Export scale must be greater than 0; got 0.0."},
        {{"--width", "-10"}, "zentik: Export width and height must be greater than 0."},
    };
    for (const Row& row : rows) {
        CLIArguments arguments = {"--format", "png", "--out", "x.png"};
        arguments.insert(arguments.end(), row.numbers.begin(), row.numbers.end());
        const CommandLineRun result = exportWith(arguments);
        SCOPED_TRACE(testing::PrintToString(row.numbers));
        expectFailure(result, row.message, 1);
    }
    expectNothingWritten(folder_ / "x.png");
}

TEST_F(ExportCommandTest, AnAreaTooSmallToDrawIsNotWrittenAsABlankImage) {
    DesignDocument document = onePageDocument();
    // 1e-310 is above zero but below the smallest normal double, about 2.2e-308. The export must
    // refuse it with the same text as a width of zero.
    test_support::attach(document, NodeID("poster"), sizedNode("speck", NodeType::rect, "Speck", 1e-310, 10));
    writeProject(document_, document);

    const CommandLineRun result = exportWith({"--format", "png", "--out", "x.png", "--node", "speck"});

    expectFailure(result, "zentik: Export width and height must be greater than 0.", 1);
    expectNothingWritten(folder_ / "x.png");
}

TEST_F(ExportCommandTest, AnInfiniteExportSizeIsNotWritten) {
    // Two finite widths add up to more than a double holds in the hugging row.
    DesignDocument document = onePageDocument();
    // The row has no size of its own and takes it from its children: 1e308 + 1e308 = 2e308, above
    // the largest double of about 1.8e308, so the sum is infinite. Each child alone is finite. The
    // row must be attached before the children that name it as their parent.
    DesignNode row = test_support::makeNode("row", NodeType::row);
    row.authored.layout.direction = LayoutDirection::row;
    test_support::attach(document, NodeID("poster"), row);
    test_support::attach(document, NodeID("row"), sizedNode("left", NodeType::rect, "Left", 1e308, 10));
    test_support::attach(document, NodeID("row"), sizedNode("right", NodeType::rect, "Right", 1e308, 10));
    writeProject(document_, document);

    const CommandLineRun result = exportWith({"--format", "svg", "--out", "x.svg", "--node", "row"});

    // This refusal is printed without the "zentik: " prefix, unlike the exporter's own refusals in
    // the tests above.
    expectFailure(result, "Export size is not finite.", 1);
    expectNothingWritten(folder_ / "x.svg");
}

TEST_F(ExportCommandTest, HugeFiniteSvgSizesAreWrittenAndPrintedInShortForm) {
    // A finite size is accepted however large it is, and 1e300 is printed in exponent form instead
    // of with three hundred digits.
    writeProject(document_, onePageDocument(1e300, 1350));

    const CommandLineRun huge = exportWith({"--format", "svg", "--out", "huge.svg"});
    EXPECT_EQ(huge.standardOutput, "Exported svg 1e+300x1350 to " + (folder_ / "huge.svg").native() + "\n");
    EXPECT_EQ(huge.exitCode, 0) << huge.standardError;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "huge.svg"));

    // An SVG is sized by its area, so a scale or width that overflows when multiplied changes nothing there.
    writeProject(document_, onePageDocument());
    // 1080 * 1e308 is larger than a double can hold, so the run succeeds only if the SVG size is
    // taken from the page and not from the product.
    const CommandLineRun scaled = exportWith({"--format", "svg", "--out", "scaled.svg", "--scale", "1e308"});
    EXPECT_EQ(scaled.standardOutput, "Exported svg 1080x1350 to " + (folder_ / "scaled.svg").native() + "\n");
    EXPECT_EQ(scaled.exitCode, 0) << scaled.standardError;
    const CommandLineRun wide = exportWith({"--format", "svg", "--out", "wide.svg", "--width", "1e300"});
    EXPECT_EQ(wide.standardOutput, "Exported svg 1080x1350 to " + (folder_ / "wide.svg").native() + "\n");
    EXPECT_EQ(wide.exitCode, 0) << wide.standardError;
}

TEST_F(ExportCommandTest, ANewPathIsUsedExactlyWithItsFoldersCreated) {
    writeProject(document_, onePageDocument());

    // The path is shortened before folders are made: "exports/.." cancels out, so "renders/deep"
    // is created and "exports" is not. The last part has no extension and stays that way.
    const CommandLineRun result = exportWith({"--format", "png", "--out", "exports/../renders/deep/poster"});

    const fs::path written = folder_ / "renders" / "deep" / "poster";
    EXPECT_EQ(result.standardOutput, "Exported png 1080x1350 to " + written.native() + "\n");
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(pngSize(written), (PixelSize{1080, 1350}));
    EXPECT_FALSE(fs::exists(folder_ / "exports"));
}

TEST_F(ExportCommandTest, AnOutputAWriteWouldDestroyIsRefused) {
    writeProject(document_, onePageDocument());
    const std::string before = readBytes(document_);
    writeTextFile(folder_ / "other.zentik", "{}");
    struct Row {
        std::string out;
        std::string message;
    };
    // "poster.zentik" is both the document being read and a project file name, and the message
    // about the document wins. The second file is refused for its name, whatever it holds. A slash
    // at the end means a folder even when none exists yet. Only that last refusal carries the
    // "zentik: " prefix.
    const std::vector<Row> rows = {
        {"poster.zentik", "Output path is the document being read: " + document_.native()},
        {"other.zentik",
         "Output path has the name of a .zentik project file: " + (folder_ / "other.zentik").native()},
        {"/dev/null", "Output path exists and is not a regular file: /dev/null"},
        {"renders/", "zentik: Output path names a folder, not a file: " + (folder_ / "renders").native()},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = exportWith({"--format", "png", "--out", row.out});
        SCOPED_TRACE(row.out);
        expectFailure(result, row.message + ". Nothing was written.", 1);
    }
    // The folder holds a second file here, so expectNothingWritten does not fit and the contents
    // are compared one by one.
    EXPECT_EQ(readBytes(document_), before);
    EXPECT_EQ(readBytes(folder_ / "other.zentik"), "{}");
    // Still a device, so it was not replaced by a regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::exists(folder_ / "renders"));
}

// A picture under a project file's name would open as a project that cannot be decoded: no such name is
// written, in any letter case, whether a file is there or not. A folder of that name still takes the picture.
TEST_F(ExportCommandTest, APictureIsNeverWrittenUnderAProjectFilesName) {
    writeProject(document_, onePageDocument());
    // For the name with a folder in front, the check of the whole listing also shows that
    // "Renders" was not created before the refusal.
    for (const std::string out : {"NEW.ZENTIK", "new.zentik", "Renders/New.Zentik"}) {
        SCOPED_TRACE(out);
        for (const std::string format : {"png", "svg"}) {
            const CommandLineRun result = exportWith({"--format", format, "--out", out});
            expectFailure(result,
                          "Output path has the name of a .zentik project file: " + (folder_ / out).native() +
                              ". Nothing was written.",
                          1);
            expectNothingWritten(folder_ / out);
        }
    }

    // The rule is about the file that would be written, not the path as typed: with an existing
    // folder that file is "Shots.zentik/poster.png", whose name is allowed.
    fs::create_directory(folder_ / "Shots.zentik");
    const CommandLineRun intoFolder = exportWith({"--format", "png", "--out", "Shots.zentik"});
    EXPECT_EQ(intoFolder.exitCode, 0) << intoFolder.standardError;
    EXPECT_EQ(pngSize(folder_ / "Shots.zentik/poster.png"), (PixelSize{1080, 1350}));
}

TEST_F(ExportCommandTest, AnExistingFileIsReplaced) {
    writeProject(document_, onePageDocument());
    writeTextFile(folder_ / "poster.png", "old bytes");

    const CommandLineRun result = exportWith({"--format", "png", "--out", "poster.png"});

    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // pngSize checks the signature at the start of the file, so the old text would fail here.
    EXPECT_EQ(pngSize(folder_ / "poster.png"), (PixelSize{1080, 1350}));
}

TEST_F(ExportCommandTest, APathBelowARegularFileFailsWithoutWriting) {
    writeProject(document_, onePageDocument());
    writeTextFile(folder_ / "blocker", "a file, not a folder");

    const CommandLineRun result = exportWith({"--format", "png", "--out", "blocker/sub/poster.png"});

    EXPECT_EQ(result.standardOutput, "");
    // The rest of the text is left open and only the prefix is checked. The blocking file must
    // keep its contents, which shows that it was not replaced by a folder.
    EXPECT_TRUE(result.standardError.starts_with("zentik: ")) << result.standardError;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(readBytes(folder_ / "blocker"), "a file, not a folder");
}

TEST_F(ExportCommandTest, WarningsFollowTheSummaryAndKeepSuccess) {
    writeProject(document_, twoPageDocument());

    const CommandLineRun result = exportWith({"--format", "svg", "--out", "home.svg", "--page", "home"});

    // The path node cannot be drawn, but the export still counts as done: the warning goes to
    // standard output below the summary, indented by two spaces, and the exit code stays 0.
    EXPECT_EQ(
        result.standardOutput,
        "Exported svg 1080x1350 to " + (folder_ / "home.svg").native() +
            "\n  warning: node 'squiggle' has type path, which has no persisted vector geometry to export "
            "yet.\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ExportCommandTest, AnInvalidProjectFailsWithTheCodecTextAndWritesNothing) {
    writeTextFile(document_, "{not json");

    const CommandLineRun result = exportWith({"--format", "png", "--out", "x.png"});

    // The expected text is taken from the same broken file instead of being typed, so this test
    // checks the prefix and the exit code and does not depend on the codec's wording.
    expectFailure(result, "zentik: " + codecFailureText(document_), 1);
    expectNothingWritten(folder_ / "x.png");
}

TEST(ExportOptionsTest, BackgroundsAndFlagsAreBuiltAsTyped) {
    struct Row {
        std::optional<std::string> background;
        ZentikExportBackground expected;
    };
    // The two keywords are matched in any letter case, while other text becomes a colour exactly
    // as typed: "#abcDEF" keeps its mixed case. "tomato" passes too, so this step does not judge
    // whether a colour is usable.
    const std::vector<Row> rows = {
        {std::nullopt, ZentikExportBackground::document()},
        {"Document", ZentikExportBackground::document()},
        {"TRANSPARENT", ZentikExportBackground::transparent()},
        {"#11223344", ZentikExportBackground::color(ColorValue("#11223344"))},
        {"#abcDEF", ZentikExportBackground::color(ColorValue("#abcDEF"))},
        {"tomato", ZentikExportBackground::color(ColorValue("tomato"))},
    };
    for (const Row& row : rows) {
        const CLIArguments arguments =
            row.background ? CLIArguments{"--background", *row.background} : CLIArguments{};
        const ZentikExportOptions built = exportOptions(ZentikExportFormat::svg, parseOptions(arguments));
        EXPECT_EQ(built.background, row.expected) << row.background.value_or("(none)");
        EXPECT_EQ(built.scale, 1.0);
        EXPECT_EQ(built.width, std::nullopt);
        EXPECT_EQ(built.height, std::nullopt);
        EXPECT_FALSE(built.embedImages);
    }

    // Hexadecimal floating point and a leading plus sign are accepted: 0x1p4 is 1 * 2^4 = 16, and
    // +3 is 3. No scale is given, so it stays at 1.
    const CLIArguments arguments = {"--width", "0x1p4", "--height", "+3", "--embed-images"};
    const ZentikExportOptions built = exportOptions(ZentikExportFormat::png, parseOptions(arguments));
    // The values are matched to the fields by position: format, background, scale, width, height
    // and embedded images. A change in the order of those fields must be followed here.
    const ZentikExportOptions expected{
        ZentikExportFormat::png, ZentikExportBackground::document(), 1.0, 16.0, 3.0, true};
    EXPECT_EQ(built, expected);
}

TEST(ExportOptionsTest, FormatIgnoresLetterCaseOnly) {
    EXPECT_EQ(exportFormat("Png"), ZentikExportFormat::png);
    EXPECT_EQ(exportFormat("SVG"), ZentikExportFormat::svg);
    // Nothing is trimmed or cut off: a space on either side or a leading dot makes the format
    // unknown, and the result is empty instead of an exception.
    for (const std::string text : {"jpg", "", " png", "png ", ".svg"}) {
        EXPECT_EQ(exportFormat(text), std::nullopt) << text;
    }
}

// The page has to be added first, because the node is attached to it by its id.
DesignDocument documentWithNodeNamed(const std::string& name) {
    DesignDocument document = DesignDocument::empty("0.1");
    test_support::addRootPage(document, test_support::makePage("page-1"));
    test_support::attach(document, NodeID("page-1"), test_support::makeNode("target", NodeType::frame, name));
    return document;
}

TEST(ExportBaseNameTest, LowerCasesAndReplacesEveryOtherScalarByADash) {
    struct Row {
        std::string name;
        std::string expected;
    };
    // Each scalar that is no letter, mark, number, underscore or dash gives one dash, and runs are
    // not merged: the two spaces in "ÄB  c" become two dashes. A dash at the end stays, as in
    // "_x-".
    const std::vector<Row> rows = {
        {"Hero Banner", "hero-banner"},
        {"Caf\xC3\xA9 Menu!", "caf\xC3\xA9-menu-"},
        {"!!!", "export"},
        {"--", "export"},
        {"\xC3\x84"
         "B  c",
         "\xC3\xA4"
         "b--c"}, // ÄB  c
        {"_x-", "_x-"},
        {"___", "___"},
        {"e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9"},       // a combining mark is kept
        {"\xE2\x85\xA7 \xD9\xA3", "\xE2\x85\xB7-\xD9\xA3"}, // Ⅷ ٣: other numbers, lowered where cased
        {"Logo\xF0\x9F\x98\x80.svg", "logo--svg"},          // an emoji is one scalar, one dash
        {"\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91", "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"}, // ΣΟΦΙΑ
    };
    for (const Row& row : rows) {
        const DesignDocument document = documentWithNodeNamed(row.name);
        EXPECT_EQ(exportBaseName(ZentikExportScope::node(NodeID("target")), document), row.expected)
            << row.name;
    }
}

TEST(ExportBaseNameTest, FallsBackToTheIdThenToExport) {
    const DesignDocument document = documentWithNodeNamed("Hero");
    // The name is preferred to the id. "Gone Node" matches no node, so the id itself is used and
    // goes through the same lowering and replacing. An empty list has neither and ends at
    // "export".
    EXPECT_EQ(exportBaseName(ZentikExportScope::page(NodeID("target")), document), "hero");
    EXPECT_EQ(exportBaseName(ZentikExportScope::page(NodeID("Gone Node")), document), "gone-node");
    EXPECT_EQ(exportBaseName(ZentikExportScope::nodes({NodeID("target"), NodeID("page-1")}), document),
              "hero");
    EXPECT_EQ(exportBaseName(ZentikExportScope::nodes({}), document), "export");
}

} // namespace
} // namespace zentik::cli
