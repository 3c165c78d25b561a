/*
 * Checks the hand-over between an open editor session and the built command-line tool when both
 * work on one workspace document. The tool creates the project, the session opens it, the tool
 * patches it on disk, and the session must notice, reload and go on editing. The results are then
 * read back from the file by the codec and checked by the tool's own validation. Each step rests
 * on the file state the one before it left.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "Support/EditorSessionSurroundings.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"
#include "Support/TemporaryFolder.hpp"
#include "ZentikProgramFixture.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using test_support::ProgramOutcome;
namespace fs = std::filesystem;

// An agent's answer to the open editor: a new frame with a review comment on it.
constexpr const char* editorRoadPatch = R"({
  "summary": "Add a hero",
  "operations": [
    {"op": "createFrame", "id": "hero", "name": "Hero", "parentId": "start-canvas"},
    {"op": "createComment", "body": "Bigger?", "author": "Agent", "anchor": {"kind": "node", "nodeId": "hero"}}
  ]
})";

// A person's editor and an agent's command-line tool on the same workspace document.
class EditorSessionAgentRoadTest : public test_support::ZentikProgramFixture {
  protected:
    EditorSessionAgentRoadTest() : ZentikProgramFixture(ZENTIK_PROGRAM) {}

    // Dated well in the past, so that any later write shows as a change.
    static void backdate(const fs::path& url) {
        const timespec stamp{1'600'000'000, 0};
        const timespec times[2] = {stamp, stamp};
        ASSERT_EQ(::utimensat(AT_FDCWD, url.c_str(), times, 0), 0) << url;
    }

    EditorSessionSurroundings surroundings_{sandbox_.path() / "home"};
};

TEST_F(EditorSessionAgentRoadTest, TheEditorReloadsAnAgentsPatchAndWritesAValidFileAfterIt) {
    const fs::path workspace = sandbox_.path() / "Poster";
    const fs::path document = workspace / "poster.zentik";
    ASSERT_EQ(
        zentik({"project", "create", "--name", "Poster", "--dir", sandbox_.path().native()}, sandbox_.path())
            .exitCode,
        0);
    // Done before the session opens the document, so the old date is the one it starts from;
    // backdating afterwards would itself alter the file's date under the open session.
    backdate(document);
    std::unique_ptr<EditorSession> session = surroundings_.makeSession();
    session->openWorkspace(workspace);
    ASSERT_TRUE(session->workspace());
    ASSERT_EQ(session->workspace()->activeDocumentURL, document);
    // No change is reported yet, so the true result after the patch can only come from the agent's
    // write.
    ASSERT_FALSE(session->detectActiveDocumentExternalChange());

    writeTextFile(workspace / ".zentik/patches/hero.json", editorRoadPatch);
    const ProgramOutcome applied = zentik({"patch", "apply", "--document", "poster.zentik", "--patch",
                                           ".zentik/patches/hero.json", "--message", "add hero"},
                                          workspace);
    ASSERT_EQ(applied.exitCode, 0) << applied.standardError;

    EXPECT_TRUE(session->detectActiveDocumentExternalChange());
    // False fits here because the session has no edits of its own yet that a reload would discard.
    EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(false));
    ASSERT_TRUE(session->document().contains(NodeID("hero")));
    // A copy, so the comment's id stays usable while the edits below change the session's
    // document.
    const std::vector<DesignComment> comments = session->document().comments.all();
    ASSERT_EQ(comments.size(), 1U);
    EXPECT_EQ(comments.front().body, "Bigger?");

    // Neither edit is followed by a save call: each must reach the file by itself, and the session
    // must not take its own write for an outside change.
    session->renameNode(NodeID("hero"), "Hero banner");
    session->addCommentReply(comments.front().id, "Made it bigger", "Person");

    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_FALSE(session->detectActiveDocumentExternalChange());
    const ZentikProject written = ZentikProjectCodec().read(document);
    EXPECT_EQ(written.document.find(NodeID("hero"))->name, "Hero banner");
    EXPECT_EQ(written.document.comments[comments.front().id]->replies.size(), 1U);
    const ProgramOutcome validated = zentik({"validate", document.native()}, workspace);
    EXPECT_EQ(validated.exitCode, 0) << validated.standardOutput << validated.standardError;
    EXPECT_TRUE(validated.standardOutput.starts_with("PASS " + document.native() + "\n"))
        << validated.standardOutput;
}

} // namespace
} // namespace zentik
