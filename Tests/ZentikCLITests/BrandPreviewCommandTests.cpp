/*
 * Runs the brand preview command and checks the seven PNG files, the SVG, report.json and the
 * printed text. SetUp writes a well-formed icon project before each test, and run() supplies valid
 * options for it; tests that need another project overwrite the file first. Failures are provoked
 * by placing a folder where an output file should go. They show that a failing SVG turns into a
 * warning while a failing PNG ends the run.
 */
#include "BrandIconDocuments.hpp"
#include "CommandLineRun.hpp"
#include "GitSandbox.hpp"
#include "ProjectFiles.hpp"

#include "ZentikCLI/Entry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

// Largest first, which is also the order of writing, printing and listing in the report. The width
// test pairs this list with its numbers by index.
const std::vector<std::string> pngNames = {"1024.png", "512.png", "256.png", "128.png",
                                           "64.png",   "32.png",  "16.png"};

// The width stored in a PNG's IHDR chunk.
std::uint32_t pngWidth(const std::string& bytes) {
    // The width needs 8 signature bytes, a 4-byte chunk length and the type at offset 12 before
    // it; 24 bytes also take in the height. Anything else marks the test failed and gives 0.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) {
        ADD_FAILURE() << "not a PNG";
        return 0;
    }
    std::uint32_t width = 0;
    for (std::size_t index = 16; index < 20; ++index) {
        // The bytes are stored most significant first: 0, 0, 4, 0 gives 4 after the third and 4 *
        // 256 = 1024 after the fourth. Without the cast a byte above 127 could be negative and
        // spoil the upper bits.
        width = (width << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return width;
}

// Escapes slashes alone, so it suits paths without quotes, backslashes or control characters.
std::string jsonPath(const fs::path& path) {
    std::string escaped;
    for (const char character : path.native()) {
        escaped += character == '/' ? std::string("\\/") : std::string(1, character);
    }
    return escaped;
}

class BrandPreviewCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    // Built from sandbox_, and the two paths below from folder_, so the declaration order matters.
    fs::path folder_ = sandbox_.makeFolder("work space");
    fs::path document_ = folder_ / "acme-app-icon.zentik";
    fs::path out_ = folder_ / "preview/out";

    void SetUp() override { writeProject(document_, wellFormedIconDocument()); }

    CommandLineRun run(CLIArguments extra = {}) const {
        // The page is given by name and the output folder with a "." part; the expected texts use
        // the id and the plain path.
        CLIArguments arguments = {"brand",  "preview",  "--document", "acme-app-icon.zentik",
                                  "--page", "App Icon", "--out",      "preview/./out"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runCommandLineCapturing(commands(), arguments, folder_);
    }

    // Spells out the report for the unchanged well-formed project, where the exports are the one
    // part that varies. It ends without a newline, as report.json does.
    std::string reportJSON(const std::vector<std::string>& exports) const {
        std::string text = "{\n  \"containsText\": false,\n  \"document\": \"" + jsonPath(document_) +
                           "\",\n  \"exports\": [";
        for (std::size_t index = 0; index < exports.size(); ++index) {
            // The comma goes before each entry but the first, so none trails after the last.
            text += (index == 0 ? "\n    \"" : ",\n    \"") + jsonPath(out_ / exports[index]) + "\"";
        }
        text += "\n  ],\n  \"hasDarkVariant\": true,\n  \"hasMonoVariant\": true,\n  \"hasSmallSizeTests\": "
                "true,\n"
                "  \"page\": {\n    \"id\": \"icon\",\n    \"name\": \"App Icon\"\n  },\n"
                "  \"rootDirectChildCount\": 0,\n  \"semanticGroups\": [\n    \"Background\",\n    \"Core "
                "Mark\",\n"
                "    \"Small Size Tests\"\n  ],\n  \"warnings\": []\n}";
        return text;
    }
};

TEST_F(BrandPreviewCommandTest, WritesSevenPNGsTheSVGAndTheReport) {
    const CommandLineRun result = run();

    std::string expected = "Brand preview exported to " + out_.native();
    for (const std::string& name : pngNames) {
        expected += "\n  " + (out_ / name).native();
    }
    // The SVG comes after the PNGs, and report.json is not among the printed paths.
    EXPECT_EQ(result.standardOutput, expected + "\n  " + (out_ / "icon.svg").native() + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::uint32_t> widths = {1024, 512, 256, 128, 64, 32, 16};
    for (std::size_t index = 0; index < pngNames.size(); ++index) {
        EXPECT_EQ(pngWidth(readBytes(out_ / pngNames[index])), widths[index]) << pngNames[index];
    }
    EXPECT_EQ(readBytes(out_ / "icon.svg").rfind("<svg", 0), 0U);
    std::vector<std::string> exports = pngNames;
    exports.emplace_back("icon.svg");
    // The report lists eight exports, the seven PNGs and the SVG, and leaves itself out.
    EXPECT_EQ(readBytes(out_ / "report.json"), reportJSON(exports));
}

TEST_F(BrandPreviewCommandTest, JsonPrintsTheReportAndWarningsFollowThePaths) {
    DesignDocument document = wellFormedIconDocument();
    // Dark leaves both the page list and the nodes, so the review has exactly one warning to give.
    document.pages = {NodeID("icon"), NodeID("mono")};
    document.removeNode(NodeID("dark"));
    writeProject(document_, document);

    const CommandLineRun json = run({"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.standardError;
    // With --json the report replaces the text output and gains a closing newline.
    EXPECT_EQ(json.standardOutput, readBytes(out_ / "report.json") + "\n");

    // This second run writes into the folder the first one filled, so existing files must not stop
    // it.
    const CommandLineRun text = run();
    EXPECT_EQ(text.standardOutput.substr(text.standardOutput.find("icon.svg\n")),
              "icon.svg\nWarnings:\n  No dark variant detected.\n");
}

TEST_F(BrandPreviewCommandTest, AFailingSVGBecomesTheFirstWarningAndTheRestIsWritten) {
    // A folder under the SVG's name makes writing that file fail.
    fs::create_directories(out_ / "icon.svg");
    DesignDocument document = wellFormedIconDocument();
    // Adds a second warning, so that the test can tell which of the two comes first.
    document.removeNode(NodeID("small"));
    writeProject(document_, document);

    const CommandLineRun result = run();

    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const std::string warningsPart =
        result.standardOutput.substr(result.standardOutput.find("\nWarnings:\n"));
    EXPECT_EQ(warningsPart.rfind("\nWarnings:\n  SVG preview export failed: ", 0), 0U) << warningsPart;
    // 38 is the length of the expected ending: 34 characters of message, two spaces and two
    // newlines.
    EXPECT_EQ(warningsPart.substr(warningsPart.size() - 38), "\n  No small-size test strip detected.\n");
    // The whole line is searched for, since the failure message may itself contain the path.
    EXPECT_EQ(result.standardOutput.find("\n  " + (out_ / "icon.svg").native() + "\n"), std::string::npos);
    for (const std::string& name : pngNames) {
        EXPECT_TRUE(fs::is_regular_file(out_ / name)) << name;
    }
    const std::string report = readBytes(out_ / "report.json");
    EXPECT_NE(report.find("\"warnings\": [\n    \"SVG preview export failed: "), std::string::npos) << report;
    // Keeps the part of the report before the warnings, where the SVG's name could appear in the
    // failure message.
    const std::string exports = report.substr(0, report.find("\"hasDarkVariant\""));
    EXPECT_EQ(exports.find("icon.svg"), std::string::npos) << exports;
    EXPECT_NE(exports.find("16.png"), std::string::npos) << exports;
}

TEST_F(BrandPreviewCommandTest, AFailingPNGEndsTheRunAndKeepsWhatWasWritten) {
    // Blocks the second PNG in writing order, so there is one file before the failure and several
    // due after it.
    fs::create_directories(out_ / "512.png");

    const CommandLineRun result = run();

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError.rfind("zentik: ", 0), 0U) << result.standardError;
    EXPECT_EQ(result.exitCode, 1);
    // 1024.png was finished before the failure and is kept; 256.png and the report were never
    // reached.
    EXPECT_EQ(pngWidth(readBytes(out_ / "1024.png")), 1024U);
    EXPECT_FALSE(fs::exists(out_ / "256.png"));
    EXPECT_FALSE(fs::exists(out_ / "report.json"));
}

TEST_F(BrandPreviewCommandTest, UsageFailuresComeInOrderAndWriteNothing) {
    struct Row {
        CLIArguments arguments;
        std::string standardError;
    };
    // The first three rows fix the order --document, --page, --out, and missing.zentik shows that
    // these checks come before the project is read. The last two need the real project: one name
    // matches nothing, the other belongs to a group.
    const std::vector<Row> rows = {
        {{"--page", "icon", "--out", "o"}, "Brand preview requires --document <file.zentik>.\n"},
        {{"--document", "missing.zentik", "--out", "o"}, "Brand preview requires --page <id-or-name>.\n"},
        {{"--document", "missing.zentik", "--page", "icon"}, "Brand preview requires --out <folder>.\n"},
        {{"--document", "acme-app-icon.zentik", "--page", "nothing", "--out", "o"},
         "No export target found for 'nothing'.\n"},
        {{"--document", "acme-app-icon.zentik", "--page", "Core Mark", "--out", "o"},
         "Export target 'Core Mark' must be one of: page.\n"},
    };
    for (const Row& row : rows) {
        CLIArguments arguments = {"brand", "preview"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        // Calls the runner directly, because run() would add the very options that the rows leave
        // out.
        const CommandLineRun result = runCommandLineCapturing(commands(), arguments, folder_);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError) << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(row.arguments);
    }
    // The rows name "o" as output folder, and it must not be created even when the failure comes
    // from the page lookup.
    EXPECT_FALSE(fs::exists(folder_ / "o"));
}

TEST_F(BrandPreviewCommandTest, AProjectThatFailsThePipelineWritesNothing) {
    // Replaces the project from SetUp with one whose page "icon" has no width.
    writeZeroWidthProject(document_, "icon");

    const CommandLineRun result = run();

    EXPECT_EQ(result.standardOutput, "");
    // This message comes without the "zentik: " prefix, unlike the PNG failure, though both exit
    // with 1.
    EXPECT_EQ(result.standardError, "Page 'icon' has non-positive resolved size.\n");
    EXPECT_EQ(result.exitCode, 1);
    // Checks the parent of out_, so not even an empty output folder may be left.
    EXPECT_FALSE(fs::exists(folder_ / "preview"));
}

} // namespace
} // namespace zentik::cli
