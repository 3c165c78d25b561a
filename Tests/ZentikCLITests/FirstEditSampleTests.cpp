/*
 * Walks through the demo from start to end with real commands: create a project, validate the
 * sample patch, apply it, then validate the result. Each step works on what the previous one left
 * on disk, so their order matters. Afterwards the test reads the git history and the patched
 * document to confirm what the patch changed.
 */
#include "CommandLineRun.hpp"
#include "GitSandbox.hpp"

#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "ZentikCLI/Entry.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zentik::cli {
namespace {

using namespace cli_test;
namespace fs = std::filesystem;

// The sample patch the demo applies; it must keep fitting the starter document of a new project.
const fs::path samplePatch =
    fs::path(ZENTIK_TEST_DATA_DIR).parent_path().parent_path() / "Examples/patches/first-edit.patch.json";

TEST(FirstEditSample, AppliesToANewProjectAsOneCheckpoint) {
    GitSandbox sandbox;
    const fs::path parent = sandbox.makeFolder("Demo space");
    // Runs one command with parent as the working folder, so "--dir ." below means "Demo space".
    // The checks do not stop the test, so the arguments are printed to show which step failed.
    const auto run = [&](const CLIArguments& arguments) {
        const CommandLineRun result = runCommandLineCapturing(commands(), arguments, parent);
        EXPECT_EQ(result.standardError, "") << testing::PrintToString(arguments);
        EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(arguments);
        return result.standardOutput;
    };
    run({"project", "create", "--name", "Launch", "--dir", "."});
    const fs::path folder = parent / "Launch";
    const fs::path document = folder / "launch.zentik";
    // Kept to show that validating the patch leaves the document byte for byte as it was.
    const std::string created = readBytes(document);

    EXPECT_EQ(run({"patch", "validate", "--document", document.native(), "--patch", samplePatch.native()}),
              "Zentik patch validation passed for " + samplePatch.native() + "\n");
    EXPECT_EQ(readBytes(document), created);
    const std::string applied = run({"patch", "apply", "--document", document.native(), "--patch",
                                     samplePatch.native(), "--message", "First edit"});
    // The output of rev-parse ends in a line feed, which serves as the one that ends the expected
    // message.
    EXPECT_EQ(applied, "Zentik patch applied and committed " + git(folder, {"rev-parse", "--short", "HEAD"}));
    run({"validate", "--all", folder.native()});

    // One commit comes from creating the project and one from applying the patch.
    EXPECT_EQ(commitCount(folder), 2);
    EXPECT_EQ(git(folder, {"show", "--name-only", "--format=%s", "HEAD"}), "First edit\n\nlaunch.zentik\n");
    const DesignDocument patched = ZentikProjectCodec{}.read(document).document;
    EXPECT_EQ(patched.node(NodeID("project-title")).value().authored.text, "Spring Launch");
    const DesignNode hero = patched.node(NodeID("hero")).value();
    EXPECT_EQ(hero.type, NodeType::frame);
    EXPECT_EQ(hero.parentId, NodeID("start-canvas"));
    // The lookup gives a pointer, so the fatal assertion has to come before the pointer is used.
    const DesignComment* comment = patched.comments[CommentID("hero-review")];
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->author, "Demo Agent");
    EXPECT_EQ(comment->anchor, CommentAnchor::node(NodeID("hero")));
}

} // namespace
} // namespace zentik::cli
