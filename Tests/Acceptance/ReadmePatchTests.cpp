/*
 * Runs the patches printed in the README through the built program and compares the results with
 * what the README says. The fixture reads the README once per test, readmeBlock cuts a marked
 * block out of it, and the test writes that block into a new project as a patch file. The steps
 * build on each other: the project must exist before a patch is validated, and the failing patch
 * runs against the document that the first one changed.
 */
#include "Support/TemporaryFolder.hpp"
#include "ZentikProgramFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using test_support::ProgramOutcome;
namespace fs = std::filesystem;

// The fenced block between `<!-- <marker>:begin -->` and `<!-- <marker>:end -->` of the README, without its
// fence lines; empty (and a failed test) when the markers or the fence are missing.
std::string readmeBlock(const std::string& readme, const std::string& marker) {
    // The line break belongs to the marker, so that the section after it starts right at the
    // fence.
    const std::string begin = "<!-- " + marker + ":begin -->\n";
    const std::string end = "<!-- " + marker + ":end -->";
    const std::size_t start = readme.find(begin);
    const std::size_t stop = readme.find(end);
    EXPECT_NE(start, std::string::npos) << marker;
    EXPECT_NE(stop, std::string::npos) << marker;
    // An end marker before the begin marker must stop here too, as the unsigned length below would
    // wrap round.
    if (start == std::string::npos || stop == std::string::npos || stop < start) {
        return {};
    }
    const std::string_view section =
        std::string_view(readme).substr(start + begin.size(), stop - start - begin.size());
    const std::size_t contentStart = section.find('\n');
    const std::size_t fenceEnd = section.rfind("```");
    EXPECT_TRUE(section.starts_with("```")) << marker;
    // Without a closing fence, rfind finds the opening one at 0, which is before the first line
    // break; the length below would then wrap.
    if (contentStart == std::string_view::npos || fenceEnd == std::string_view::npos ||
        fenceEnd <= contentStart) {
        return {};
    }
    // For a section "```json\n{}\n```\n" the line break is at 7 and the closing fence at 11, so 3
    // characters from 8 are taken: "{}\n". The last line break stays, which the comparison with
    // printed output relies on.
    return std::string(section.substr(contentStart + 1, fenceEnd - contentStart - 1));
}

// The README's worked example, run as it stands against a project just created, so the README cannot drift
// from what the tool accepts and prints.
class ReadmePatchTest : public test_support::ZentikProgramFixture {
  protected:
    ReadmePatchTest() : ZentikProgramFixture(ZENTIK_PROGRAM) {}

    std::string readme_ = readBytes(ZENTIK_README);
};

TEST_F(ReadmePatchTest, TheExamplePatchAppliesToANewProjectAndTheFailingOnePrintsWhatTheReadmeSays) {
    const ProgramOutcome created =
        zentik({"project", "create", "--name", "Poster", "--dir", "."}, sandbox_.path());
    ASSERT_EQ(created.exitCode, 0) << created.standardError;
    const fs::path workspace = sandbox_.path() / "Poster";
    const fs::path document = workspace / "poster.zentik";

    writeTextFile(workspace / ".zentik/patches/cta.json", readmeBlock(readme_, "readme-example-patch"));
    const ProgramOutcome validated =
        zentik({"patch", "validate", "--document", "poster.zentik", "--patch", ".zentik/patches/cta.json"},
               workspace);
    // The patch is named relative to the workspace on the command line, but the message is
    // expected with the workspace's path in front.
    EXPECT_EQ(validated.standardOutput, "Zentik patch validation passed for " +
                                            (workspace / ".zentik/patches/cta.json").native() + "\n");
    EXPECT_EQ(validated.exitCode, 0) << validated.standardError;
    const ProgramOutcome applied = zentik({"patch", "apply", "--document", "poster.zentik", "--patch",
                                           ".zentik/patches/cta.json", "--message", "Add a call to action"},
                                          workspace);
    EXPECT_TRUE(applied.standardOutput.starts_with("Zentik patch applied and committed "))
        << applied.standardOutput;
    // Stops the test here, since all that follows reads or patches the document this step should
    // have changed.
    ASSERT_EQ(applied.exitCode, 0) << applied.standardError;
    EXPECT_NE(readBytes(document).find("Spring Launch"), std::string::npos);
    EXPECT_NE(readBytes(document).find("\"cta-label\""), std::string::npos);

    // Taken after the first patch, so that the last check compares with the patched document and
    // not with the new one.
    const std::string before = readBytes(document);
    writeTextFile(workspace / ".zentik/patches/fade.json", readmeBlock(readme_, "readme-failing-patch"));
    const ProgramOutcome failed = zentik({"patch", "apply", "--document", "poster.zentik", "--patch",
                                          ".zentik/patches/fade.json", "--message", "Fade"},
                                         workspace);
    EXPECT_EQ(failed.standardOutput, "");
    // The whole error output must equal the README's block, down to the final line break.
    EXPECT_EQ(failed.standardError, readmeBlock(readme_, "readme-failing-patch-output"));
    EXPECT_EQ(failed.exitCode, 1);
    // A patch that fails must leave the document byte for byte as it was.
    EXPECT_EQ(readBytes(document), before);
}

} // namespace
} // namespace zentik
