/*
 * Drives the built program through an agent's whole sequence in a sandbox folder and compares its
 * output, exit codes, files and git history with exact expected values. The stages build on each
 * other: creation makes the workspace and its first commit, validation and a refused apply must
 * leave the document's bytes alone, and the accepted apply adds one commit. Creation calls the
 * program directly, while later commands go through the workspace's wrapper. The patch text at the
 * top feeds both validation and apply.
 */
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"
#include "ZentikProgramFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using test_support::ProgramOutcome;
using test_support::runProgram;
namespace fs = std::filesystem;

// Renames the title, adds a frame under the starter canvas and leaves a review comment on it.
constexpr const char* firstPatch = R"({
  "summary": "Add a hero",
  "operations": [
    {"op": "updateText", "targetId": "project-title", "text": "Poster, first draft"},
    {"op": "createFrame", "id": "hero", "name": "Hero", "parentId": "start-canvas"},
    {"op": "createComment", "body": "Bigger?", "author": "Agent", "anchor": {"kind": "node", "nodeId": "hero"}}
  ]
})";

// The road an agent takes: create a workspace, then check and apply a patch through the workspace's own
// wrapper, which reaches the built program through ZENTIK_CLI.
class AgentRoadTest : public test_support::ZentikProgramFixture {
  protected:
    AgentRoadTest() : ZentikProgramFixture(ZENTIK_PROGRAM) {}

    ScopedEnvironmentVariable tool_{"ZENTIK_CLI", std::string(ZENTIK_PROGRAM)};

    // Git ends its output with a newline, which is cut off so the hash can be placed inside an
    // expected line: "abc1234\n" gives "abc1234". Without a newline, find returns npos and the
    // whole text is kept.
    static std::string shortHead(const fs::path& workspace) {
        std::string hash = git(workspace, {"rev-parse", "--short", "HEAD"});
        return hash.substr(0, hash.find('\n'));
    }
    ProgramOutcome wrapper(const std::vector<std::string>& arguments, const fs::path& workspace) const {
        return runProgram("./.zentik/tools/zentik", arguments, workspace, scratch_);
    }
};

TEST_F(AgentRoadTest, CreateThenValidateAndApplyAPatchAsOneCheckpoint) {
    // The space and the accented letter check that such a path survives creation, the JSON output
    // and the wrapper calls below.
    const fs::path parent = sandbox_.path() / "ws dir é";
    const fs::path workspace = parent / "Poster";
    const fs::path document = workspace / "poster.zentik";

    const ProgramOutcome created = zentik(
        {"project", "create", "--name", " Poster ", "--dir", parent.native(), "--json"}, sandbox_.path());
    // These expectations come before the fatal exit code check, so a failed creation still reports
    // what it printed.
    EXPECT_EQ(created.standardOutput, "{\"workspace\":\"" + workspace.native() + "\",\"document\":\"" +
                                          document.native() + "\",\"commit\":\"" + shortHead(workspace) +
                                          "\"}\n");
    EXPECT_EQ(created.standardError, "");
    ASSERT_EQ(created.exitCode, 0);
    // Without a count limit, this also proves that there is exactly one commit. The name's leading
    // space stays in the subject, hence two spaces before Poster, though the folder name has none.
    EXPECT_EQ(git(workspace, {"log", "--format=%an|%cn|%s"}),
              "Zentik|Zentik|zentik: create project  Poster\n");
    // The identity is given on git's command line only, never stored.
    EXPECT_EQ(readBytes(workspace / ".git/config").find("user"), std::string::npos);

    writeTextFile(workspace / ".zentik/patches/p1.json", firstPatch);
    // Baseline for both the validation and the refused apply.
    const std::string before = readBytes(document);
    const ProgramOutcome validated =
        wrapper({"patch", "validate", "--document", "poster.zentik", "--patch", ".zentik/patches/p1.json"},
                workspace);
    EXPECT_EQ(validated.standardOutput, "Zentik patch validation passed for " +
                                            (workspace / ".zentik/patches/p1.json").native() + "\n");
    EXPECT_EQ(validated.exitCode, 0);
    EXPECT_EQ(readBytes(document), before);

    // A message of spaces alone counts as missing: exit code 2 and no write.
    const ProgramOutcome blank = wrapper({"patch", "apply", "--document", "poster.zentik", "--patch",
                                          ".zentik/patches/p1.json", "--message", "   "},
                                         workspace);
    EXPECT_EQ(blank.standardError, "Patch apply requires --message when writing the real document.\n");
    EXPECT_EQ(blank.exitCode, 2);
    EXPECT_EQ(readBytes(document), before);

    const ProgramOutcome applied = wrapper({"patch", "apply", "--document", "poster.zentik", "--patch",
                                            ".zentik/patches/p1.json", "--message", "  add hero  "},
                                           workspace);
    // The hash is read after the apply, so the printed one must be that of the new commit.
    EXPECT_EQ(applied.standardOutput, "Zentik patch applied and committed " + shortHead(workspace) + "\n");
    EXPECT_EQ(applied.standardError, "");
    EXPECT_EQ(applied.exitCode, 0);
    EXPECT_EQ(git(workspace, {"log", "-1", "--format=%s"}), "add hero\n");
    // The marker came with the first commit; the checkpoint holds the document alone.
    EXPECT_EQ(git(workspace, {"show", "--name-only", "--format=", "HEAD"}), "poster.zentik\n");
    EXPECT_NE(readBytes(document).find("Poster, first draft"), std::string::npos);

    // Runs last so that it checks the patched document; only the start of the output is fixed, as
    // more lines may follow.
    const ProgramOutcome all = wrapper({"validate", "--all", "."}, workspace);
    EXPECT_TRUE(all.standardOutput.starts_with("PASS " + document.native() + "\n")) << all.standardOutput;
    EXPECT_EQ(all.exitCode, 0);
}

} // namespace
} // namespace zentik
