/*
 * Runs the brand critique command on small icon projects and checks the numbered findings it
 * prints and the patch file it writes. The fixture makes a repository in root_ and expects the
 * patch beside the project, in design/.zentik/patches. The documents come from two builders, one
 * with nothing to criticise and one with seven findings, which tests may alter before writing
 * them. One test feeds the written patch to the patch apply command and lists the comments,
 * covering the path from finding to stored comment.
 */
#include "BrandIconDocuments.hpp"
#include "CommandLineRun.hpp"
#include "GitSandbox.hpp"
#include "ProjectFiles.hpp"

#include "DesignAI/AIPatch.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "ZentikCLI/BrandPreviewReport.hpp"
#include "ZentikCLI/Entry.hpp"
#include "ZentikCLI/Payloads.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

// The paths are relative to the project's own folder, not to root_ where the tests run the
// command.
const std::string patchCommandLine =
    "    ./.zentik/tools/zentik patch apply --document icon.zentik --patch "
    ".zentik/patches/critique-comments.patch.json --message \"zentik: apply brand critique comments\"\n";
// Expected after the patch lines when --apply is given and there are findings; a page without
// findings gets none of this even with --apply.
const std::string applyLines =
    "\n--apply requested. Applying critique comments now...\n"
    "  (Comments are ready in the patch file above. Run the patch apply command to "
    "persist them with Git checkpoint.)\n";

// The page id is the resolved one: a run with "--page Icon" still expects "icon" here.
std::string header(const std::string& pageId) {
    std::string rule;
    for (int count = 0; count < 60; ++count) {
        // The line character takes three bytes in UTF-8, so it is appended as a string, 60 times.
        rule += "\u2500";
    }
    return "Brand Critique for icon.zentik \u2014 page: " + pageId + "\n" + rule + "\n";
}

// The summary counts all the warnings while just the first few become operations: 7 warnings with
// commented at 5 give "7 quality issues found" and five comments. commented must not exceed the
// number of warnings, since the index is not checked.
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
    // The paths below are built from root_ and root_ from sandbox_, so this declaration order has
    // to be kept.
    fs::path root_ = sandbox_.makeFolder("repo");
    fs::path document_ = root_ / "design/icon.zentik";
    fs::path patch_ = root_ / "design/.zentik/patches/critique-comments.patch.json";

    void SetUp() override { git(root_, {"init", "-q"}); }

    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, root_);
    }

    // Builds the expected report with the program's own report and JSON functions. The test
    // therefore pins that --json prints this report for this page, not what the report says.
    std::string reportJSON(const DesignDocument& document) const {
        return encodeJSON(toJSON(brandPreviewReport(document_, document, NodeID("icon"), {}, {})));
    }
};

TEST_F(BrandCritiqueCommandTest, SevenFindingsAreNumberedAndTheFirstFiveBecomeAPatchBesideTheProject) {
    const DesignDocument document = sevenFindingsIconDocument();
    writeProject(document_, document);
    // The order matters: it gives the printed numbers, and the first five become comments. The
    // last two, on mono and small sizes, are printed but do not reach the patch.
    const std::vector<std::string> warnings = {monogramWarning,   tooSmallWarning, largeTextWarning,
                                               noGroupsWarning,   noDarkWarning,   noMonoWarning,
                                               noSmallSizeWarning};

    // The detour in the path and the page given by name must both be resolved, as the output is
    // expected with the plain path and the id.
    const CommandLineRun result = run({"brand", "critique", "--document", "design/../design/icon.zentik",
                                       "--page", "Icon", "--apply", "--json"});

    std::string expected = header("icon");
    for (std::size_t index = 0; index < warnings.size(); ++index) {
        expected += std::to_string(index + 1) + ". " + warnings[index] + "\n";
    }
    // The order is findings, patch lines, --apply lines and then the JSON report, so with --json
    // the output as a whole is not pure JSON.
    expected += "\nGenerated critique patch with 5 comments:\n  " + patch_.native() +
                "\n  You (or the agent) can now run:\n" + patchCommandLine + applyLines +
                reportJSON(document) + "\n";
    EXPECT_EQ(result.standardOutput, expected);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);

    const std::string bytes = readBytes(patch_);
    EXPECT_EQ(readAIPatch(bytes), expectedPatch(warnings, 5));
    // Reading the patch back would not show how an anchor is spelled in the file, so the raw text
    // is checked as well.
    EXPECT_NE(bytes.find(R"("anchor":{"kind":"node","nodeId":"icon"})"), std::string::npos) << bytes;
    // The patch is compact JSON on a single line, without a newline at the end.
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    // The patch folder belongs to the project's folder, not to the repository root.
    EXPECT_FALSE(fs::exists(root_ / ".zentik/patches"));
}

TEST_F(BrandCritiqueCommandTest, ThePatchAppliesAsFiveCritiqueComments) {
    writeProject(document_, sevenFindingsIconDocument());
    commitAll(root_, "start");
    // This run writes the patch file that the next command applies.
    ASSERT_EQ(run({"brand", "critique", "--document", "design/icon.zentik", "--page", "icon"}).exitCode, 0);

    const CommandLineRun applied =
        run({"patch", "apply", "--document", "design/icon.zentik", "--patch", patch_.native(), "--message",
             "zentik: apply brand critique comments"});
    ASSERT_EQ(applied.exitCode, 0) << applied.standardError;

    // Comparing sets ignores the order of the two sources. A repeated id would also collapse,
    // leaving fewer than the five expected below.
    std::set<std::string> stored;
    for (const DesignComment& comment : ZentikProjectCodec{}.read(document_).document.comments.all()) {
        EXPECT_EQ(comment.author, std::optional<std::string>("Zentik Brand Critique"));
        EXPECT_EQ(comment.anchor, CommentAnchor::node(NodeID("icon")));
        stored.insert(comment.id.rawValue());
    }
    const CommandLineRun listed = run({"comments", "list", "--document", "design/icon.zentik"});
    ASSERT_EQ(listed.exitCode, 0) << listed.standardError;
    std::set<std::string> shown;
    // Accepts a line that starts with "critique-", exactly eight hex digits and the open state;
    // other lines of the listing are passed over. The group captures the id alone.
    const std::regex head("^(critique-[0-9A-Fa-f]{8}) \\[open\\] ");
    std::istringstream lines(listed.standardOutput);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, head)) {
            shown.insert(match[1]);
        }
    }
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
    // Without findings not even the .zentik folder is created.
    EXPECT_FALSE(fs::exists(root_ / "design/.zentik"));
}

TEST_F(BrandCritiqueCommandTest, FewerThanFiveFindingsGiveOneCommentEachAndReplaceAnEarlierPatch) {
    DesignDocument document = wellFormedIconDocument();
    // The page list and the node are both changed, so no entry points to a removed page. Dark
    // stays, which leaves the missing mono page as the one finding.
    document.pages = {NodeID("icon"), NodeID("dark")};
    document.removeNode(NodeID("mono"));
    writeProject(document_, document);
    // This text is no patch, so reading the file back below succeeds just when it was replaced.
    writeTextFile(patch_, "an earlier patch");

    const CommandLineRun result =
        run({"brand", "critique", "--document", "design/icon.zentik", "--page", "icon"});

    // The count goes into fixed wording, hence "1 comments".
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
    // The second row names a project that does not exist yet gets the message about --page, so
    // options are checked before the project is read. In the third, Mark is the name of the root
    // frame, which is found but is not a page.
    const std::vector<Row> rows = {
        {{"--page", "icon", "--out", "o"}, "", "Brand critique requires --document <file.zentik>.\n", 2},
        {{"--document", "missing.zentik"}, "", "Brand critique requires --page <id-or-name>.\n", 2},
        {{"--document", "design/icon.zentik", "--page", "Mark"},
         "",
         "Export target 'Mark' must be one of: page.\n",
         2},
    };
    // The rows hold just the options; the two command words are put in front here. None of these
    // runs gets as far as writing a patch, so design/.zentik is still free for the step after the
    // loop.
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
    // The findings come out before the patch is written, so they are on standard output although
    // the run fails.
    EXPECT_EQ(blocked.standardOutput.rfind(header("icon") + "1. " + monogramWarning + "\n", 0), 0U);
    EXPECT_EQ(blocked.standardOutput.find("Generated critique patch"), std::string::npos);
    EXPECT_EQ(blocked.standardError.rfind("zentik: ", 0), 0U) << blocked.standardError;
    EXPECT_EQ(blocked.exitCode, 1);
}

} // namespace
} // namespace zentik::cli
