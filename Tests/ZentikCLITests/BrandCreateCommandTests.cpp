/*
 * Runs the brand create command in a temporary sandbox and checks its printed text, exit code,
 * files and git history. The tests work in parent_, a folder made through sandbox_ and handed to
 * each run as its working folder, so relative options and expected paths both start there. Git
 * facts are read back after the command returns, so the tests judge the repository itself and not
 * just the printed text. Exit code 2 marks missing options, while 1 marks a failure during the
 * work, printed after "zentik: ".
 */
#include "CommandLineRun.hpp"
#include "GitSandbox.hpp"

#include "DuzaziDurOred/BrandBriefInputJSON.hpp"
#include "DuzaziDurOred/ZentikWorkspaceError.hpp"
#include "ZentikCLI/Entry.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

// One text serves a missing --name and a missing --dir alike, so it names both options whichever
// is absent.
const std::string missingOptions = "Brand create requires --name <brand> and --dir <parent-folder>.";

// Every "/" written "\/", as the tool's JSON output writes it.
std::string escapedSlashes(const std::string& text) {
    std::string escaped;
    for (const char character : text) {
        // A plain char would not convert to std::string in the other branch, so it is wrapped;
        // "a/b" becomes "a\/b".
        escaped += character == '/' ? std::string("\\/") : std::string(1, character);
    }
    return escaped;
}

// Returns the decoder's own message for a bad brief, so the tests follow the wording of
// decodeBrandBrief instead of fixing it. If the text decodes after all, the running test is marked
// failed and an empty string is returned.
std::string briefFailureText(const std::string& text) {
    try {
        decodeBrandBrief(text);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    ADD_FAILURE() << "the brief decoded: " << text;
    return {};
}

class BrandCreateCommandTest : public ::testing::Test {
  protected:
    // Must stay ahead of parent_, whose initializer calls it: members are initialized in
    // declaration order.
    GitSandbox sandbox_;
    // The space and the non-ASCII letter have to survive in printed paths, JSON and git calls.
    fs::path parent_ = sandbox_.makeFolder("Brand é work");

    CommandLineRun run(const CLIArguments& arguments) const {
        return runCommandLineCapturing(commands(), arguments, parent_);
    }

    static std::string shortHead(const fs::path& folder) {
        std::string hash = git(folder, {"rev-parse", "--short", "HEAD"});
        // Git ends its output with a newline, which is cut off so that the hash can be placed
        // inside a line.
        return hash.substr(0, hash.size() - 1);
    }
};

TEST_F(BrandCreateCommandTest, CreatesACommittedBrandWorkspaceAndListsItsDocuments) {
    // Neither Clients nor Brands exists yet, so the command has to create the parents too. The "."
    // part must be gone from the printed paths.
    const CommandLineRun result = run({"brand", "create", "--name", "Acme", "--dir", "Clients/./Brands"});

    const fs::path folder = parent_ / "Clients/Brands/Acme";
    const std::string f = folder.native();
    // The brief is printed twice, as the primary document and again as the first of the four
    // documents.
    EXPECT_EQ(result.standardOutput,
              "Created Zentik brand project at " + f + "\nPrimary document: " + f +
                  "/acme-brand-brief.zentik\nDocument: " + f + "/acme-brand-brief.zentik\nDocument: " + f +
                  "/acme-logo-exploration.zentik\nDocument: " + f + "/acme-app-icon.zentik\nDocument: " + f +
                  "/acme-guidelines.zentik\nCommit: " + shortHead(folder) + "\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.exitCode, 0);
    // The top level being the new folder itself shows that it became a repository of its own.
    EXPECT_EQ(git(folder, {"rev-parse", "--show-toplevel"}), f + "\n");
    EXPECT_EQ(commitCount(folder), 1);
    // %B ends with a newline and git log adds another, hence the two at the end.
    EXPECT_EQ(git(folder, {"log", "-1", "--format=%an <%ae>|%cn|%B"}),
              "Zentik <zentik@localhost>|Zentik|zentik: create brand project Acme\n\n");
    // Empty output means that nothing was left uncommitted or untracked.
    EXPECT_EQ(git(folder, {"status", "--porcelain", "--untracked-files=all"}), "");
    const std::string tracked = git(folder, {"ls-files"});
    // The newline in each name ties the match to the end of a line of ls-files.
    for (const char* file : {".zentik/git-managed\n", "AGENTS.md\n", "acme-guidelines.zentik\n"}) {
        EXPECT_NE(tracked.find(file), std::string::npos) << file;
    }
}

TEST_F(BrandCreateCommandTest, JsonIsThePrettyPayloadWithSortedKeysAndEscapedSlashes) {
    const fs::path brief = parent_ / "brief.json";
    writeTextFile(brief,
                  R"({"brandDescription":"Anvils for roadrunners","personality":["bold"],"references":[],)"
                  R"("metaphorsToExplore":["spark"],"metaphorsToAvoid":[],"constraints":[]})");

    // Both --dir and --brief are relative here and resolve against parent_.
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
    // The briefs lie outside parent_, or the check at the end that parent_ is empty would fail.
    writeTextFile(sandbox_.path() / "briefs/lacking.json", lacksConstraints);
    writeTextFile(sandbox_.path() / "briefs/broken.json", "{\"personality\":");
    // A folder with a brief's name exists as a path but cannot be read as a file.
    fs::create_directories(sandbox_.path() / "briefs/folder.json");
    const std::string briefs = (sandbox_.path() / "briefs/").native();

    struct Row {
        CLIArguments arguments;
        std::string standardError;
        int exitCode;
    };
    // The rows without a needed option expect the bare message and exit code 2; the rows with a
    // bad brief expect the prefixed decoder message and 1.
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
    // The wording of these read failures is left open; rfind with position 0 tests just that the
    // text starts with the prefix.
    for (const char* brief : {"missing.json", "folder.json"}) {
        const CommandLineRun result =
            run({"brand", "create", "--name", "Acme", "--dir", ".", "--brief", briefs + brief});
        EXPECT_EQ(result.standardOutput, "") << brief;
        EXPECT_EQ(result.standardError.rfind("zentik: ", 0), 0U) << result.standardError;
        EXPECT_EQ(result.exitCode, 1) << brief;
    }
    // The runs above share parent_, so a folder left by one of them would still be here.
    EXPECT_TRUE(fs::is_empty(parent_));
}

TEST_F(BrandCreateCommandTest, ASecondRunFailsInTheServiceAndLeavesTheFirstWorkspace) {
    ASSERT_EQ(run({"brand", "create", "--name", "Acme", "--dir", "."}).exitCode, 0);
    const std::string brief = readBytes(parent_ / "Acme/acme-brand-brief.zentik");

    const CommandLineRun again = run({"brand", "create", "--name", "Acme", "--dir", "."});

    EXPECT_EQ(again.standardOutput, "");
    // The expected text comes from the same error factory, so this pins which error is raised and
    // for which path, not its wording.
    EXPECT_EQ(again.standardError,
              "zentik: " + std::string(ZentikWorkspaceError::destinationExists(parent_ / "Acme").what()) +
                  "\n");
    EXPECT_EQ(again.exitCode, 1);
    // The same bytes and still one commit show that the failed run neither rewrote nor committed
    // anything.
    EXPECT_EQ(readBytes(parent_ / "Acme/acme-brand-brief.zentik"), brief);
    EXPECT_EQ(commitCount(parent_ / "Acme"), 1);
}

TEST_F(BrandCreateCommandTest, TheFolderTakesTheTrimmedNameAndTheMessageTheTypedOne) {
    const CommandLineRun result = run({"brand", "create", "--name", " Acme ", "--dir", "."});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_TRUE(fs::is_directory(parent_ / "Acme"));
    // git's message clean-up drops the trailing space; the leading one stays.
    EXPECT_EQ(git(parent_ / "Acme", {"log", "-1", "--format=%B"}), "zentik: create brand project  Acme\n\n");
}

TEST_F(BrandCreateCommandTest, InsideARepositoryOnlyTheNewFolderIsCommitted) {
    // Leaves parent_ with one commit and with pending changes that must survive the run.
    makeRepositoryWithUserChanges(parent_);

    const CommandLineRun result = run({"brand", "create", "--name", "Acme", "--dir", "Brands"});

    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // An enclosing repository is reused: no nested one is made, and its commit count rises from 1
    // to 2.
    EXPECT_FALSE(fs::exists(parent_ / "Brands/Acme/.git"));
    EXPECT_EQ(commitCount(parent_), 2);
    const std::string committed = git(parent_, {"show", "--name-only", "--format=", "HEAD"});
    EXPECT_NE(committed.find("Brands/Acme/acme-app-icon.zentik\n"), std::string::npos) << committed;
    // The ":!" pathspec leaves out the new folder, so empty output means the commit touched
    // nothing else.
    EXPECT_EQ(git(parent_, {"show", "--name-only", "--format=", "HEAD", "--", ":!Brands/Acme"}), "");
    // The user's pending changes are still pending, exactly as they were before the run.
    EXPECT_EQ(git(parent_, {"status", "--porcelain", "--untracked-files=all"}), userChangesStatus);
}

} // namespace
} // namespace zentik::cli
