/*
 * Runs the brand create, preview and critique commands in sandbox folders and compares standard
 * output, standard error, exit code, written files and git state with expected values. Each
 * command group has a fixture whose run helper passes the arguments and a sandbox folder to the
 * command line, so relative paths in the arguments land inside the sandbox. The later tests skip
 * the command line: they change a well-formed icon document in memory and check the preview
 * report, its JSON and the subtree walk behind the same documents. The helpers for paths, headers
 * and patches build expected text and must follow the output format to the byte.
 */
#include "BrandIconDocuments.hpp"
#include "CLITesting.hpp"
#include "CommandLineRun.hpp"
#include "ProjectFiles.hpp"

#include "DesignAI/AIPatch.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Templates/BrandBriefInputJSON.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "ZentikCLI/BrandCommands.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace test_support;
namespace fs = std::filesystem;

// Holds no line break; the rows that expect it append "\n", as the command ends its message with
// one.
const std::string missingOptions = "Brand create requires --name <brand> and --dir <parent-folder>.";

// Every "/" written "\/", as the tool's JSON output writes it.
std::string escapedSlashes(const std::string& text) {
    // Built one character at a time, so "a/b" comes out as a\/b. Other characters that JSON would
    // escape, such as quotes, pass through unchanged.
    std::string escaped;
    for (const char character : text) {
        escaped += character == '/' ? std::string("\\/") : std::string(1, character);
    }
    return escaped;
}

// Takes the expected message from the decoder itself, so the tests check that the command passes
// it on and don't fix its wording. If the text decodes after all, the failure is recorded and an
// empty string returned, which lets the calling test run on.
std::string briefFailureText(const std::string& text) {
    try {
        decodeBrandBrief(text);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    ADD_FAILURE() << "the brief decoded: " << text;
    return {};
}

// The members initialise in the order they are declared, and parent_ is made by sandbox_, so
// sandbox_ has to stay first. The space and the accented letter in the folder name put paths that
// need careful quoting through the command, git and the JSON output.
class BrandCreateCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    fs::path parent_ = sandbox_.makeFolder("Brand é work");

    // The third argument acts as the working folder: "--dir ." is expected to create the brand
    // directly in parent_.
    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, parent_);
    }

    // git ends its answer with a newline, which the substr cuts off: "abc1234\n" becomes
    // "abc1234". Git itself picks the length of the short hash, so the expected text asks for it
    // and doesn't assume seven digits.
    static std::string shortHead(const fs::path& folder) {
        std::string hash = git(folder, {"rev-parse", "--short", "HEAD"});
        return hash.substr(0, hash.size() - 1);
    }
};

TEST_F(BrandCreateCommandTest, CreatesACommittedBrandWorkspaceAndListsItsDocuments) {
    // Neither Clients nor Brands exists yet, so the command has to create the folders between, and
    // the "." in the middle must be gone from the paths it prints.
    const CommandLineRun result = run({"brand", "create", "--name", "Acme", "--dir", "Clients/./Brands"});

    const fs::path folder = parent_ / "Clients/Brands/Acme";
    const std::string f = folder.native();
    // The brand brief is expected twice, first as the primary document and then as the first entry
    // of the document list.
    EXPECT_EQ(result.standardOutput,
              "Created Zentik brand project at " + f + "\nPrimary document: " + f +
                  "/acme-brand-brief.zentik\nDocument: " + f + "/acme-brand-brief.zentik\nDocument: " + f +
                  "/acme-logo-exploration.zentik\nDocument: " + f + "/acme-app-icon.zentik\nDocument: " + f +
                  "/acme-guidelines.zentik\nCommit: " + shortHead(folder) + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    // The top level being the new folder shows that the repository was started there and not in a
    // folder above it.
    EXPECT_EQ(git(folder, {"rev-parse", "--show-toplevel"}), f + "\n");
    EXPECT_EQ(commitCount(folder), 1);
    // The body printed by %B ends in a newline and git log adds one after the entry, hence the two
    // at the end.
    EXPECT_EQ(git(folder, {"log", "-1", "--format=%an <%ae>|%cn|%B"}),
              "Zentik <zentik@localhost>|Zentik|zentik: create brand project Acme\n\n");
    // Empty output means that what the command wrote is also committed, with nothing left changed
    // or untracked.
    EXPECT_EQ(git(folder, {"status", "--porcelain", "--untracked-files=all"}), "");
    const std::string tracked = git(folder, {"ls-files"});
    // Each name carries its newline, so it has to match up to the end of a line in the list from
    // git ls-files.
    for (const char* file : {".zentik/git-managed\n", "AGENTS.md\n", "acme-guidelines.zentik\n"}) {
        EXPECT_NE(tracked.find(file), std::string::npos) << file;
    }
}

TEST_F(BrandCreateCommandTest, JsonIsThePrettyPayloadWithSortedKeysAndEscapedSlashes) {
    // The file lies in parent_ and is passed as plain "brief.json", which checks that --brief is
    // resolved against the working folder too.
    const fs::path brief = parent_ / "brief.json";
    writeTextFile(brief,
                  R"({"brandDescription":"Anvils for roadrunners","personality":["bold"],"references":[],)"
                  R"("metaphorsToExplore":["spark"],"metaphorsToAvoid":[],"constraints":[]})");

    const CommandLineRun result =
        run({"brand", "create", "--name", "Acme", "--dir", ".", "--brief", "brief.json", "--json"});

    const std::string f = escapedSlashes((parent_ / "Acme").native());
    EXPECT_EQ(result.standardOutput,
              "{\n  \"commit\": \"" + shortHead(parent_ / "Acme") + "\",\n  \"documents\": [\n    \"" + f +
                  "\\/acme-brand-brief.zentik\",\n    \"" + f + "\\/acme-logo-exploration.zentik\",\n    \"" +
                  f + "\\/acme-app-icon.zentik\",\n    \"" + f +
                  "\\/acme-guidelines.zentik\"\n  ],\n  \"primaryDocument\": \"" + f +
                  "\\/acme-brand-brief.zentik\",\n  \"workspace\": \"" + f + "\"\n}\n");
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // The brief fills the brand brief document.
    EXPECT_NE(readBytes(parent_ / "Acme/acme-brand-brief.zentik").find("Anvils for roadrunners"),
              std::string::npos);
}

TEST_F(BrandCreateCommandTest, UsageAndBriefFailuresCreateNothing) {
    const std::string lacksConstraints =
        R"({"personality":[],"references":[],"metaphorsToExplore":[],"metaphorsToAvoid":[]})";
    // The briefs are kept outside parent_, because the last check of the test demands that parent_
    // is still empty.
    writeTextFile(sandbox_.path() / "briefs/lacking.json", lacksConstraints);
    writeTextFile(sandbox_.path() / "briefs/broken.json", "{\"personality\":");
    // A folder with a file's name exists but can't be read as a brief, a different failure from a
    // path that isn't there.
    fs::create_directories(sandbox_.path() / "briefs/folder.json");
    const std::string briefs = (sandbox_.path() / "briefs/").native();

    struct Row {
        CLIArguments arguments;
        std::string standardError;
        int exitCode;
    };
    // Missing options give the bare message and code 2. A brief that fails to decode gives the
    // "zentik: " prefix and code 1, although its options are complete.
    const std::vector<Row> rows = {
        {{"brand", "create", "--dir", "."}, missingOptions + "\n", 2},
        {{"brand", "create", "--name", "Acme"}, missingOptions + "\n", 2},
        {{"brand", "create", "--name", "Acme", "--dir", ".", "--brief", briefs + "lacking.json"},
         "zentik: " + briefFailureText(lacksConstraints) + "\n",
         1},
        {{"brand", "create", "--name", "Acme", "--dir", ".", "--brief", briefs + "broken.json"},
         "zentik: " + briefFailureText("{\"personality\":") + "\n",
         1},
    };
    for (const Row& row : rows) {
        const CommandLineRun result = run(row.arguments);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError) << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << testing::PrintToString(row.arguments);
    }
    // For these two only the prefix and the code are checked, so the test doesn't depend on how
    // the failure to read a file is worded.
    for (const char* brief : {"missing.json", "folder.json"}) {
        const CommandLineRun result =
            run({"brand", "create", "--name", "Acme", "--dir", ".", "--brief", briefs + brief});
        EXPECT_EQ(result.standardOutput, "") << brief;
        // rfind with position 0 can match only at the start, so a result of 0 means that the text
        // begins with the prefix.
        EXPECT_EQ(result.standardError.rfind("zentik: ", 0), 0U) << result.standardError;
        EXPECT_EQ(result.exitCode, 1) << brief;
    }
    // One check covers all six runs above: had any of them created the Acme folder before failing,
    // it would still be here.
    EXPECT_TRUE(fs::is_empty(parent_));
}

TEST_F(BrandCreateCommandTest, ASecondRunFailsInTheServiceAndLeavesTheFirstWorkspace) {
    ASSERT_EQ(run({"brand", "create", "--name", "Acme", "--dir", "."}).exitCode, 0);
    // Read before the second run, so that the comparison at the end can reveal a brief that was
    // rewritten.
    const std::string brief = readBytes(parent_ / "Acme/acme-brand-brief.zentik");

    const CommandLineRun again = run({"brand", "create", "--name", "Acme", "--dir", "."});

    EXPECT_EQ(again.standardOutput, "");
    // The wording comes from the error's own factory function, so this row checks the path and the
    // prefix and follows any change of the text.
    EXPECT_EQ(again.standardError,
              "zentik: " + std::string(ZentikWorkspaceError::destinationExists(parent_ / "Acme").what()) +
                  "\n");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(readBytes(parent_ / "Acme/acme-brand-brief.zentik"), brief);
    EXPECT_EQ(commitCount(parent_ / "Acme"), 1);
}

// The message is a prefix ending in a space followed by the name as typed. With " Acme " that puts
// two spaces before Acme, while the folder is plain "Acme".
TEST_F(BrandCreateCommandTest, TheFolderTakesTheTrimmedNameAndTheMessageTheTypedOne) {
    const CommandLineRun result = run({"brand", "create", "--name", " Acme ", "--dir", "."});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(fs::is_directory(parent_ / "Acme"));
    // git's message clean-up drops the trailing space; the leading one stays.
    EXPECT_EQ(git(parent_ / "Acme", {"log", "-1", "--format=%B"}), "zentik: create brand project  Acme\n\n");
}

TEST_F(BrandCreateCommandTest, InsideARepositoryOnlyTheNewFolderIsCommitted) {
    // Leaves one commit and some pending changes in parent_, so a count of 2 afterwards means that
    // the command added exactly one commit.
    makeRepositoryWithUserChanges(parent_);

    const CommandLineRun result = run({"brand", "create", "--name", "Acme", "--dir", "Brands"});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // Inside an existing repository the workspace must not get a repository of its own, or the
    // outer one would no longer track its files.
    EXPECT_FALSE(fs::exists(parent_ / "Brands/Acme/.git"));
    EXPECT_EQ(commitCount(parent_), 2);
    const std::string committed = git(parent_, {"show", "--name-only", "--format=", "HEAD"});
    EXPECT_NE(committed.find("Brands/Acme/acme-app-icon.zentik\n"), std::string::npos) << committed;
    // The pathspec ":!Brands/Acme" leaves out the new folder, so empty output proves that the
    // commit holds nothing from elsewhere, such as changes the user had staged.
    EXPECT_EQ(git(parent_, {"show", "--name-only", "--format=", "HEAD", "--", ":!Brands/Acme"}), "");
    // The user's pending changes must be reported just as they were before the run, which fails if
    // the command stages, commits or resets any of them.
    EXPECT_EQ(git(parent_, {"status", "--porcelain", "--untracked-files=all"}), userChangesStatus);
}

// The order counts: the command's path lines and the report's exports are expected in it, and the
// list of widths in the first preview test is matched to it by index.
const std::vector<std::string> pngNames = {"1024.png", "512.png", "256.png", "128.png",
                                           "64.png",   "32.png",  "16.png"};

// The width stored in a PNG's IHDR chunk.
std::uint32_t pngWidth(const std::string& bytes) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and its type at
    // bytes 12 to 15. The width fills bytes 16 to 19 and the height 20 to 23, so 24 bytes is the
    // least that holds both.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) {
        ADD_FAILURE() << "not a PNG";
        return 0;
    }
    std::uint32_t width = 0;
    for (std::size_t index = 16; index < 20; ++index) {
        // The width is stored with the highest byte first: 00 00 04 00 gives 4, then 4 << 8 =
        // 1024. Without the cast a byte above 0x7F could be negative where char is signed and
        // would set the upper bits.
        width = (width << 8) | static_cast<unsigned char>(bytes[index]);
    }
    return width;
}

// Fits paths without quotes, backslashes or control characters, since slashes are all it escapes.
std::string jsonPath(const fs::path& path) {
    std::string escaped;
    for (const char character : path.native()) {
        escaped += character == '/' ? std::string("\\/") : std::string(1, character);
    }
    return escaped;
}

// Each path is built from the one before it, so the members must keep this order of declaration.
class BrandPreviewCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    fs::path folder_ = sandbox_.makeFolder("work space");
    fs::path document_ = folder_ / "acme-app-icon.zentik";
    fs::path out_ = folder_ / "preview/out";

    // Gives each test a valid project to start from; tests that need another document write over
    // the same path afterwards.
    void SetUp() override { writeProject(document_, wellFormedIconDocument()); }

    // The page is chosen by its name although its id is "icon", and "preview/./out" has to be
    // reported as out_, without the dot. Extra arguments go at the end, after the complete set of
    // required ones.
    CommandLineRun run(CLIArguments extra = {}) const {
        CLIArguments arguments = {"brand",  "preview",  "--document", "acme-app-icon.zentik",
                                  "--page", "App Icon", "--out",      "preview/./out"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runCommandLineCapturing(commands(), arguments, folder_);
    }

    // Only the export names vary; the other values are those of the unchanged well-formed
    // document, so the result fits no other. The list must not be empty, as an empty array is
    // printed as [] on one line, like the warnings here. No newline follows the last brace, which
    // matches report.json.
    std::string reportJSON(const std::vector<std::string>& exports) const {
        std::string text = "{\n  \"containsText\": false,\n  \"document\": \"" + jsonPath(document_) +
                           "\",\n  \"exports\": [";
        for (std::size_t index = 0; index < exports.size(); ++index) {
            // The comma goes in front of each entry but the first, so none is left after the last.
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
    // The SVG comes after the PNGs, and report.json is written but not listed among the printed
    // paths.
    EXPECT_EQ(result.standardOutput, expected + "\n  " + (out_ / "icon.svg").native() + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    const std::vector<std::uint32_t> widths = {1024, 512, 256, 128, 64, 32, 16};
    for (std::size_t index = 0; index < pngNames.size(); ++index) {
        EXPECT_EQ(pngWidth(readBytes(out_ / pngNames[index])), widths[index]) << pngNames[index];
    }
    // The file has to begin with the svg element itself, with no XML declaration before it.
    EXPECT_EQ(readBytes(out_ / "icon.svg").rfind("<svg", 0), 0U);
    std::vector<std::string> exports = pngNames;
    exports.emplace_back("icon.svg");
    EXPECT_EQ(readBytes(out_ / "report.json"), reportJSON(exports));
}

TEST_F(BrandPreviewCommandTest, JsonPrintsTheReportAndWarningsFollowThePaths) {
    DesignDocument document = wellFormedIconDocument();
    // The dark page's id leaves the page list before its node is removed, so the list names only
    // pages that exist.
    document.pages = {NodeID("icon"), NodeID("mono")};
    document.removeNode(NodeID("dark"));
    writeProject(document_, document);

    const CommandLineRun json = run({"--json"});
    ASSERT_EQ(json.exitCode, 0) << json.standardError;
    // The same text goes to the file and to standard output; only the printed copy gets a closing
    // newline.
    EXPECT_EQ(json.standardOutput, readBytes(out_ / "report.json") + "\n");

    const CommandLineRun text = run();
    // The text from the last path onward is compared, which ties the warnings to their place right
    // after the list. If "icon.svg\n" were not found, substr would throw and fail the test.
    EXPECT_EQ(text.standardOutput.substr(text.standardOutput.find("icon.svg\n")),
              "icon.svg\nWarnings:\n  No dark variant detected.\n");
}

TEST_F(BrandPreviewCommandTest, AFailingSVGBecomesTheFirstWarningAndTheRestIsWritten) {
    // A folder already standing at the SVG's path makes that one write fail while the PNG paths
    // stay free.
    fs::create_directories(out_ / "icon.svg");
    DesignDocument document = wellFormedIconDocument();
    // Adds a finding of the report, so that there are two warnings and their order can be checked:
    // the export failure first, then the missing strip.
    document.removeNode(NodeID("small"));
    writeProject(document_, document);

    const CommandLineRun result = run();

    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const std::string warningsPart =
        result.standardOutput.substr(result.standardOutput.find("\nWarnings:\n"));
    EXPECT_EQ(warningsPart.rfind("\nWarnings:\n  SVG preview export failed: ", 0), 0U) << warningsPart;
    // 38 is the length of the expected ending: a newline, two spaces, 34 characters of text and a
    // newline. A change to the warning's wording needs this number changed as well.
    EXPECT_EQ(warningsPart.substr(warningsPart.size() - 38), "\n  No small-size test strip detected.\n");
    EXPECT_EQ(result.standardOutput.find("\n  " + (out_ / "icon.svg").native() + "\n"), std::string::npos);
    for (const std::string& name : pngNames) {
        EXPECT_TRUE(fs::is_regular_file(out_ / name)) << name;
    }
    const std::string report = readBytes(out_ / "report.json");
    EXPECT_NE(report.find("\"warnings\": [\n    \"SVG preview export failed: "), std::string::npos) << report;
    // Keys are sorted, so the exports stand before "hasDarkVariant". The cut keeps out the
    // warnings, whose failure text may itself name icon.svg.
    const std::string exports = report.substr(0, report.find("\"hasDarkVariant\""));
    EXPECT_EQ(exports.find("icon.svg"), std::string::npos) << exports;
    // Shows that the cut really contains the exports; on an empty piece of text the check before
    // it would pass for nothing.
    EXPECT_NE(exports.find("16.png"), std::string::npos) << exports;
}

TEST_F(BrandPreviewCommandTest, AFolderInAPNGsPlaceEndsTheRunBeforeAnythingIsWritten) {
    // 512.png is second in the list. That 1024.png is absent afterwards shows that the paths are
    // examined before the first image is written, not one at a time.
    fs::create_directories(out_ / "512.png");

    const CommandLineRun result = run();

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "zentik: Output path names a folder, not a file: " +
                                        (out_ / "512.png").native() + ". Nothing was written.\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(fs::exists(out_ / "1024.png"));
    EXPECT_FALSE(fs::exists(out_ / "report.json"));
}

TEST_F(BrandPreviewCommandTest, UsageFailuresComeInOrderAndWriteNothing) {
    struct Row {
        CLIArguments arguments;
        std::string standardError;
    };
    // The rows naming missing.zentik show that an absent option is reported before the project is
    // opened, or the message would be about the file. In the last row "Core Mark" does name a
    // node, but one that isn't a page, so the message differs from that for an unknown name.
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
        const CommandLineRun result = runCommandLineCapturing(commands(), arguments, folder_);
        EXPECT_EQ(result.standardOutput, "") << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError) << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(row.arguments);
    }
    EXPECT_FALSE(fs::exists(folder_ / "o"));
}

TEST_F(BrandPreviewCommandTest, AProjectThatFailsThePipelineWritesNothing) {
    // Replaces the valid project from SetUp. The options are all correct, so the run fails with
    // code 1 and not with the 2 of a usage error.
    writeZeroWidthProject(document_, "icon");

    const CommandLineRun result = run();

    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "Page 'icon' has non-positive resolved size.\n");
    EXPECT_EQ(result.exitCode, 1);
    // Even the outer preview folder must be absent, so the output folder may be created only after
    // the page has been resolved.
    EXPECT_FALSE(fs::exists(folder_ / "preview"));
}

// The paths in this command are relative to the folder of the project file, not to the repository
// root: the fixture's patch lies under design, but design isn't mentioned.
const std::string patchCommandLine =
    "    ./.zentik/tools/zentik patch apply --document icon.zentik --patch "
    ".zentik/patches/critique-comments.patch.json --message \"zentik: apply brand critique comments\"\n";
// Expected only when --apply meets findings; a page without findings prints none of it, even with
// the option.
const std::string applyLines =
    "\n--apply requested. Applying critique comments now...\n"
    "  (Comments are ready in the patch file above. Run the patch apply command to "
    "persist them with Git checkpoint.)\n";

// The heading shows the page's id even when the page was asked for by name: "--page Icon" gives
// "page: icon". The rule is 60 box-drawing characters, each several bytes long in UTF-8, so it is
// joined from strings and not filled with a single char.
std::string header(const std::string& pageId) {
    std::string rule;
    for (int count = 0; count < 60; ++count) {
        rule += "\u2500";
    }
    return "Brand Critique for icon.zentik \u2014 page: " + pageId + "\n" + rule + "\n";
}

// The summary counts all findings while the operations cover only the first ones: seven warnings
// with commented = 5 give "7 quality issues found" and five comments. commented must not exceed
// the number of warnings, as the loop indexes the list with it.
AIPatch expectedPatch(const std::vector<std::string>& warnings, std::size_t commented) {
    AIPatch patch;
    patch.summary =
        "Zentik Brand Critique \u2014 " + std::to_string(warnings.size()) + " quality issues found";
    for (std::size_t index = 0; index < commented; ++index) {
        patch.operations.emplace_back(CreateCommentPayload(
            std::nullopt,
            "Critique: " + warnings[index] +
                "\n\nPlease improve the design and then mark this comment as addressed.",
            CommentAnchor::node(NodeID("icon")), std::string("Zentik Brand Critique"), std::nullopt));
    }
    return patch;
}

// The project file lies in a folder below the repository root.
class BrandCritiqueCommandTest : public ::testing::Test {
  protected:
    GitSandbox sandbox_;
    fs::path root_ = sandbox_.makeFolder("repo");
    fs::path document_ = root_ / "design/icon.zentik";
    // The patch belongs beside the project file, under design, which the repository root below
    // lets the tests tell apart from a .zentik folder at the top.
    fs::path patch_ = root_ / "design/.zentik/patches/critique-comments.patch.json";

    void SetUp() override { git(root_, {"init", "-q"}); }

    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, root_);
    }

    // Built with the same report function that is tested on its own further down, so here it only
    // checks that the command prints that report, with no exports and no export warnings.
    std::string reportJSON(const DesignDocument& document) const {
        return encodeJSON(toJSON(brandPreviewReport(document_, document, NodeID("icon"), {}, {})));
    }
};

TEST_F(BrandCritiqueCommandTest, SevenFindingsAreNumberedAndTheFirstFiveBecomeAPatchBesideTheProject) {
    const DesignDocument document = sevenFindingsIconDocument();
    writeProject(document_, document);
    const std::vector<std::string> warnings = {monogramWarning,   tooSmallWarning, largeTextWarning,
                                               noGroupsWarning,   noDarkWarning,   noMonoWarning,
                                               noSmallSizeWarning};

    // The detour through ".." has to vanish from the reported paths, and "Icon" has to be found by
    // name.
    const CommandLineRun result = run({"brand", "critique", "--document", "design/../design/icon.zentik",
                                       "--page", "Icon", "--apply", "--json"});

    std::string expected = header("icon");
    for (std::size_t index = 0; index < warnings.size(); ++index) {
        expected += std::to_string(index + 1) + ". " + warnings[index] + "\n";
    }
    // The order is fixed: numbered findings, patch path, command to run, the --apply lines and
    // last the JSON. The output as a whole is therefore not pure JSON, even with --json.
    expected += "\nGenerated critique patch with 5 comments:\n  " + patch_.native() +
                "\n  You (or the agent) can now run:\n" + patchCommandLine + applyLines +
                reportJSON(document) + "\n";
    EXPECT_EQ(result.standardOutput, expected);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);

    const std::string bytes = readBytes(patch_);
    EXPECT_EQ(readAIPatch(bytes), expectedPatch(warnings, 5));
    // The parsed comparison before this can't see how the file is written, so the raw bytes are
    // checked as well: no spaces between tokens here, and no line break anywhere in the next
    // check.
    EXPECT_NE(bytes.find(R"("anchor":{"kind":"node","nodeId":"icon"})"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / ".zentik/patches"));
}

TEST_F(BrandCritiqueCommandTest, ThePatchAppliesAsFiveCritiqueComments) {
    writeProject(document_, sevenFindingsIconDocument());
    // The project is committed before the critique and the patch run, so the apply command starts
    // from a recorded state.
    commitAll(root_, "start");
    ASSERT_EQ(run({"brand", "critique", "--document", "design/icon.zentik", "--page", "icon"}).exitCode, 0);

    const CommandLineRun applied =
        run({"patch", "apply", "--document", "design/icon.zentik", "--patch", patch_.native(), "--message",
             "zentik: apply brand critique comments"});
    ASSERT_EQ(applied.exitCode, 0) << applied.standardError;

    std::set<std::string> stored;
    // Reads the project back from disk, so the comments are checked as they were saved and not as
    // the command reports them.
    for (const DesignComment& comment : ZentikProjectCodec{}.read(document_).document.comments.all()) {
        EXPECT_EQ(comment.author, std::optional<std::string>("Zentik Brand Critique"));
        EXPECT_EQ(comment.anchor, CommentAnchor::node(NodeID("icon")));
        stored.insert(comment.id.rawValue());
    }
    const CommandLineRun listed = run({"comments", "list", "--document", "design/icon.zentik"});
    ASSERT_EQ(listed.exitCode, 0) << listed.standardError;
    std::set<std::string> shown;
    // Matches the first line of a listed comment: its id with eight hex digits, then the open
    // state. Lines that don't begin like this, such as the rest of a comment's text, are passed
    // over.
    const std::regex head("^(critique-[0-9A-Fa-f]{8}) \\[open\\] ");
    std::istringstream lines(listed.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, head)) {
            shown.insert(match[1]);
        }
    }
    // A set drops repeated ids, so a size of 5 also proves that the five comments got different
    // ones. The next check ties the listing to what the file holds.
    EXPECT_EQ(shown.size(), 5U) << listed.standardOutput;
    EXPECT_EQ(shown, stored);
}

TEST_F(BrandCritiqueCommandTest, AWellFormedPagePrintsNoIssuesAndWritesNoPatchEvenWithApply) {
    writeProject(document_, wellFormedIconDocument());

    const CommandLineRun result =
        run({"brand", "critique", "--document", document_.native(), "--page", "icon", "--apply"});

    EXPECT_EQ(result.standardOutput,
              header("icon") + "No major issues detected. The mark looks structurally solid.\n");
    EXPECT_EQ(result.exitCode, 0);
    // With no findings, not even the folder that would hold the patch may be created.
    EXPECT_FALSE(fs::exists(root_ / "design/.zentik"));
}

TEST_F(BrandCritiqueCommandTest, FewerThanFiveFindingsGiveOneCommentEachAndReplaceAnEarlierPatch) {
    DesignDocument document = wellFormedIconDocument();
    document.pages = {NodeID("icon"), NodeID("dark")};
    document.removeNode(NodeID("mono"));
    writeProject(document_, document);
    // Stands in the patch's place before the run. The check at the end parses the whole file, so
    // any remainder of this text would make it fail.
    writeTextFile(patch_, "an earlier patch");

    const CommandLineRun result =
        run({"brand", "critique", "--document", "design/icon.zentik", "--page", "icon"});

    EXPECT_EQ(result.standardOutput,
              header("icon") + "1. " + noMonoWarning + "\n\nGenerated critique patch with 1 comments:\n  " +
                  patch_.native() + "\n  You (or the agent) can now run:\n" + patchCommandLine);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readAIPatch(readBytes(patch_)), expectedPatch({noMonoWarning}, 1));
}

TEST_F(BrandCritiqueCommandTest, FailuresEndTheRun) {
    writeProject(document_, sevenFindingsIconDocument());
    struct Row {
        CLIArguments arguments;
        std::string standardOutput;
        std::string standardError;
        int exitCode;
    };
    const std::vector<Row> rows = {
        {{"--page", "icon", "--out", "o"}, "", "Brand critique requires --document <file.zentik>.\n", 2},
        {{"--document", "missing.zentik"}, "", "Brand critique requires --page <id-or-name>.\n", 2},
        {{"--document", "design/icon.zentik", "--page", "Mark"},
         "",
         "Export target 'Mark' must be one of: page.\n",
         2},
    };
    for (const Row& row : rows) {
        CLIArguments arguments = {"brand", "critique"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const CommandLineRun result = run(arguments);
        EXPECT_EQ(result.standardOutput, row.standardOutput) << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.standardError, row.standardError) << testing::PrintToString(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << testing::PrintToString(row.arguments);
    }

    // A folder where the patch folder goes: the findings are out, the patch cannot be.
    writeTextFile(root_ / "design/.zentik", "not a folder");
    const CommandLineRun blocked =
        run({"brand", "critique", "--document", "design/icon.zentik", "--page", "icon"});
    // Only the start is compared: the first finding is enough to show that the list was printed
    // before writing the patch failed. The failure still ends the run with code 1.
    EXPECT_EQ(blocked.standardOutput.rfind(header("icon") + "1. " + monogramWarning + "\n", 0), 0U);
    EXPECT_EQ(blocked.standardOutput.find("Generated critique patch"), std::string::npos);
    EXPECT_EQ(blocked.standardError.rfind("zentik: ", 0), 0U) << blocked.standardError;
    EXPECT_EQ(blocked.exitCode, 1);
}

// Works on the document in memory with a made-up path, which comes back unchanged as the report's
// document field. No exports are passed, and the given warnings are expected ahead of the
// findings.
BrandPreviewReport reportOf(const DesignDocument& document, std::vector<std::string> exportWarnings = {}) {
    return brandPreviewReport("/w/acme-app-icon.zentik", document, NodeID("icon"), {},
                              std::move(exportWarnings));
}

void removeNode(DesignDocument& document, const std::string& id) {
    document.removeNode(NodeID(id));
}

// Leaves the icon page alone in the document.
void removePages(DesignDocument& document) {
    // A page is held in two places, the ordered page list and the node map, and both are changed
    // here.
    document.pages = {NodeID("icon")};
    document.nodesById.erase(NodeID("dark"));
    document.nodesById.erase(NodeID("mono"));
}

// The id is made of parent, type number and index, so paths and texts can be added to the same
// parent without clashing. A second call with the same parent and type would repeat ids. At 40 x
// 40 the shapes are far below the size that the "too small" rows probe.
void addShapes(DesignDocument& document, const std::string& parent, NodeType type, int count) {
    for (int index = 0; index < count; ++index) {
        test_support::attach(
            document, NodeID(parent),
            sizedShape(parent + "-" + std::to_string(static_cast<int>(type)) + "-" + std::to_string(index),
                       type, "Shape", 40, 40));
    }
}

// The core mark's shapes replaced by one.
void onlyCoreShape(DesignDocument& document, DesignNode shape) {
    for (const char* id : {"mark-a", "mark-b", "mark-c"}) {
        removeNode(document, id);
    }
    // Attached after the old marks are gone, so the size checks in the core mark see this shape
    // alone.
    test_support::attach(document, NodeID("core"), std::move(shape));
}

// An empty fontSize leaves the style without a size, which is not the same as a small one. The id
// is fixed, so a document can take only one of these nodes.
DesignNode textNode(std::optional<double> fontSize) {
    DesignNode text = test_support::makeNode("letter", NodeType::text, "Letter");
    text.authored.text = "A";
    text.authored.style.fontSize = fontSize;
    return text;
}

TEST(BrandPreviewReportTest, AWellFormedPageHasItsGroupsSortedAndNoWarnings) {
    const BrandPreviewReport report = reportOf(wellFormedIconDocument());

    BrandPreviewReport expected;
    expected.document = "/w/acme-app-icon.zentik";
    expected.page = {"icon", "App Icon"};
    expected.containsText = false;
    // The frame "bg" is the icon page's first child and starts out empty; shapes attached to it
    // are what raise this count in the rows below.
    expected.rootDirectChildCount = 0;
    expected.semanticGroups = {"Background", "Core Mark", "Small Size Tests"};
    expected.hasDarkVariant = true;
    expected.hasMonoVariant = true;
    expected.hasSmallSizeTests = true;
    EXPECT_EQ(report, expected);
}

TEST(BrandPreviewReportTest, FindingsFollowTheExportWarningsInTheirFixedOrder) {
    struct Row {
        std::string label;
        std::function<void(DesignDocument&)> change;
        std::vector<std::string> warnings;
    };
    // Several rows sit on both sides of a limit: 10 and 11 children, 6 and 7 primitives, font 90
    // and 90.5. The core mark starts with three shapes, so adding 3 gives 6 and adding 4 gives 7.
    // An ellipse of 200 x 600 still warns while a 300 x 400 rect doesn't, so height alone doesn't
    // make an ellipse large enough.
    const std::vector<Row> rows = {
        {"root frame with 10 children",
         [](DesignDocument& d) { addShapes(d, "bg", NodeType::path, 10); },
         {}},
        {"root frame with 11 children",
         [](DesignDocument& d) { addShapes(d, "bg", NodeType::path, 11); },
         {rootFrameWarning(11)}},
        {"core mark with 6 primitives",
         [](DesignDocument& d) { addShapes(d, "core", NodeType::rect, 3); },
         {}},
        {"core mark with 7 primitives",
         [](DesignDocument& d) { addShapes(d, "core", NodeType::rect, 4); },
         {primitivesWarning(7)}},
        {"paths are no primitives, texts are",
         [](DesignDocument& d) {
             // Three marks and four texts make 7. Had the paths counted too, the warning would say
             // 11.
             addShapes(d, "core", NodeType::path, 4);
             addShapes(d, "core", NodeType::text, 4);
         },
         {monogramWarning, primitivesWarning(7)}},
        {"only shape an ellipse 200 wide",
         [](DesignDocument& d) { onlyCoreShape(d, sizedShape("disc", NodeType::ellipse, "Disc", 200, 600)); },
         {tooSmallWarning}},
        {"a rect 300 x 400",
         [](DesignDocument& d) { onlyCoreShape(d, sizedShape("slab", NodeType::rect, "Slab", 300, 400)); },
         {}},
        {"a rect 300 x 379",
         [](DesignDocument& d) { onlyCoreShape(d, sizedShape("slab", NodeType::rect, "Slab", 300, 379)); },
         {tooSmallWarning}},
        {"a rect 300 wide with fill height",
         [](DesignDocument& d) {
             DesignNode slab = sizedShape("slab", NodeType::rect, "Slab", 300, 400);
             // Fill has no fixed length, so only the width of 300 is left to judge, and that is
             // too small.
             slab.authored.layout.height = Dimension::fill();
             onlyCoreShape(d, slab);
         },
         {tooSmallWarning}},
        {"a large shape need not be in the core mark",
         [](DesignDocument& d) {
             onlyCoreShape(d, sizedShape("disc", NodeType::ellipse, "Disc", 100, 100));
             // The plate's width of 380 is enough by itself, although its height is 100 and the
             // core mark holds only a small disc.
             test_support::attach(d, NodeID("bg"), sizedShape("plate", NodeType::rect, "Plate", 380, 100));
         },
         {}},
        {"text at font 90",
         [](DesignDocument& d) { test_support::attach(d, NodeID("bg"), textNode(90)); },
         {monogramWarning}},
        {"text at font 90.5",
         [](DesignDocument& d) { test_support::attach(d, NodeID("bg"), textNode(90.5)); },
         {monogramWarning, largeTextWarning}},
        {"text without a font size",
         [](DesignDocument& d) { test_support::attach(d, NodeID("bg"), textNode(std::nullopt)); },
         {monogramWarning}},
        {"no small-size row", [](DesignDocument& d) { removeNode(d, "small"); }, {noSmallSizeWarning}},
        {"a node Icon 16px on another page",
         [](DesignDocument& d) {
             // With the strip gone, the name "Icon 16px" has to be found on the mono page, so this
             // search covers the document and not just the icon page.
             removeNode(d, "small");
             test_support::attach(d, NodeID("mono"),
                                  test_support::makeNode("tiny", NodeType::rect, "Icon 16px"));
         },
         {}},
        {"no Dark and Mono pages", [](DesignDocument& d) { removePages(d); }, {noDarkWarning, noMonoWarning}},
        {"variants named in lower case deep in the icon",
         [](DesignDocument& d) {
             removePages(d);
             // One name serves both searches: "DARKEST" contains dark and "monochrome" contains
             // mono, matched inside words and whatever the case.
             test_support::attach(d, NodeID("bg"),
                                  test_support::makeNode("v", NodeType::path, "DARKEST monochrome"));
         },
         {}},
        {"no semantic names",
         [](DesignDocument& d) {
             for (const char* id : {"bg", "core", "small"}) {
                 // Renaming keeps the structure and sizes as they were, so the lost names are the
                 // only cause of a new warning.
                 d.nodesById.update(NodeID(id), [](DesignNode& node) { node.name = "Layer"; });
             }
             // Renaming "small" also removes the small-size name, so this row on another page
             // supplies one and keeps that warning out. It gives the icon page no semantic group.
             test_support::attach(d, NodeID("mono"),
                                  test_support::makeNode("row", NodeType::row, "Small size"));
         },
         {noGroupsWarning}},
    };
    for (const Row& row : rows) {
        // Each row changes its own fresh document, so no change carries over to the next.
        DesignDocument document = wellFormedIconDocument();
        row.change(document);
        // Passed in as an export warning and expected first in each row, even where the document
        // itself adds no finding.
        std::vector<std::string> expected = {"export warning"};
        expected.insert(expected.end(), row.warnings.begin(), row.warnings.end());
        EXPECT_EQ(reportOf(document, {"export warning"}).warnings, expected) << row.label;
    }
}

TEST(BrandPreviewReportTest, SemanticGroupsAreBytewiseSortedWithDuplicatesAndOnlyContainersOfTheIconCount) {
    DesignDocument document = wellFormedIconDocument();
    // Lower case counts as a match, but the name keeps its spelling and sorts last, because in
    // byte order "b" comes after all capital letters.
    test_support::attach(document, NodeID("bg"),
                         test_support::makeNode("g1", NodeType::column, "background"));
    test_support::attach(document, NodeID("bg"), test_support::makeNode("g2", NodeType::frame, "Background"));
    test_support::attach(document, NodeID("bg"),
                         test_support::makeNode("g3", NodeType::group, "Do/Dont Grid"));
    // Left out of the expected list because it is a rect and not a container; the frame attached
    // to "dark" after it is left out because it lies outside the icon page.
    test_support::attach(document, NodeID("bg"), test_support::makeNode("g4", NodeType::rect, "Glyph"));
    test_support::attach(document, NodeID("dark"),
                         test_support::makeNode("g5", NodeType::frame, "Supporting"));

    EXPECT_EQ(reportOf(document).semanticGroups,
              (std::vector<std::string>{"Background", "Background", "Core Mark", "Do/Dont Grid",
                                        "Small Size Tests", "background"}));
}

TEST(BrandPreviewReportTest, WithoutARootFrameThePageChildrenAreCountedAndAMissingPageNamesItselfByItsId) {
    DesignDocument document = wellFormedIconDocument();
    document.nodesById.update(NodeID("icon"), [](DesignNode& page) {
        // The id "ghost" has no node, and standing first it takes the place where the root frame
        // is looked for. The count falls back to the page's own child ids: ghost, bg, core and
        // small make 4, the missing one included.
        page.children.insert(page.children.begin(), NodeID("ghost"));
    });
    EXPECT_EQ(reportOf(document).rootDirectChildCount, 4);

    // A page id that isn't in the document gives a report and no error: the id doubles as the
    // name, the exports are kept, and count and groups are empty.
    const BrandPreviewReport missing =
        brandPreviewReport("/w/a.zentik", wellFormedIconDocument(), NodeID("nowhere"), {"/o/1024.png"}, {});
    EXPECT_EQ(missing.page, (PagePayload{"nowhere", "nowhere"}));
    EXPECT_EQ(missing.exports, std::vector<std::string>{"/o/1024.png"});
    EXPECT_EQ(missing.rootDirectChildCount, 0);
    EXPECT_TRUE(missing.semanticGroups.empty());
}

TEST(BrandPreviewReportTest, JSONHasTheTenKeysSortedWithSlashesEscaped) {
    BrandPreviewReport report = reportOf(wellFormedIconDocument(), {"w"});
    report.exports = {"/o/1024.png"};
    // The encoder adds no newline after the last brace; the commands add it when they print. The
    // raw string must therefore end right at the brace.
    EXPECT_EQ(encodeJSON(toJSON(report)), R"({
  "containsText": false,
  "document": "\/w\/acme-app-icon.zentik",
  "exports": [
    "\/o\/1024.png"
  ],
  "hasDarkVariant": true,
  "hasMonoVariant": true,
  "hasSmallSizeTests": true,
  "page": {
    "id": "icon",
    "name": "App Icon"
  },
  "rootDirectChildCount": 0,
  "semanticGroups": [
    "Background",
    "Core Mark",
    "Small Size Tests"
  ],
  "warnings": [
    "w"
  ]
})");
}

TEST(CollectSubtreeIdsTest, WalksInPreorderSkippingMissingChildrenAndNodesSeenBefore) {
    DesignDocument document = wellFormedIconDocument();
    document.nodesById.update(NodeID("core"), [](DesignNode& core) {
        // Makes the list mark-a, ghost, mark-b, mark-c, mark-a. The walk must pass over the
        // missing id without stopping and keep mark-a only where it came first.
        core.children.insert(core.children.begin() + 1, NodeID("ghost"));
        core.children.push_back(NodeID("mark-a"));
    });
    auto texts = [](const std::vector<NodeID>& ids) {
        std::vector<std::string> result;
        for (const NodeID& id : ids) {
            result.push_back(id.rawValue());
        }
        return result;
    };

    EXPECT_EQ(texts(collectSubtreeIds(NodeID("icon"), document)),
              (std::vector<std::string>{"icon", "bg", "core", "mark-a", "mark-b", "mark-c", "small"}));
    EXPECT_EQ(texts(collectSubtreeIds(NodeID("core"), document)),
              (std::vector<std::string>{"core", "mark-a", "mark-b", "mark-c"}));
    // A start id without a node gives an empty list, not a list holding that id.
    EXPECT_TRUE(collectSubtreeIds(NodeID("ghost"), document).empty());
}

TEST(CollectSubtreeIdsTest, AChildListedTwiceAtEveryLevelIsWalkedOnce) {
    // Walked naively, 40 levels of doubled children would visit 2^40 nodes.
    const DesignDocument document = test_support::duplicatedChildren(40);
    const std::vector<NodeID> ids = collectSubtreeIds(document.pages.front(), document);
    // Equal counts show both that no node is repeated and that the walk from the first page
    // reaches the whole document.
    EXPECT_EQ(ids.size(), document.nodesById.size());
}

} // namespace
} // namespace zentik::cli
