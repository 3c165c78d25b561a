/*
 * Sets up a conflict between a session's edits and a file that another program has changed, then
 * lets the session's side give way in two ways: by reloading the file, or by opening something
 * else. In each round one rename is autosaved, the file is rewritten behind the session's back,
 * and a second rename is applied in memory but refused by the autosave. The tests then read three
 * places: the session, the file on disk and the kept copy.
 */
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionEditingFixture.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zentik {
namespace {

class EditorSessionDiscardTest : public test_support::EditorSessionEditingFixture {
  protected:
    // Another program renames r2 in the file, as an agent's patch does.
    static void agentRenamesR2(const std::filesystem::path& file) {
        // Works on the file through the codec, past the session, so the session learns of the
        // change only when it next looks at the file.
        ZentikProject project = ZentikProjectCodec().read(file);
        project.document.nodesById.update(NodeID("r2"), [](DesignNode& node) { node.name = "Agent's"; });
        ZentikProjectCodec().write(project, file);
    }
};

// "Discard & Reload" takes the other program's file, and first keeps the person's unsaved project beside
// the recovery copies, under a name that says it was discarded; an earlier copy is never replaced.
TEST_F(EditorSessionDiscardTest, DiscardingKeepsTheUnsavedProjectBesideTheRecoveryCopies) {
    struct Row {
        std::string name;
        std::string documentPath;
        int discards;
        // Path of the last kept copy, relative to the workspace root; its folder is named after
        // the session clock's time, with the document's own subfolder below it.
        std::string keptCopy;
    };
    const std::vector<Row> rows = {
        {"at the root", "a.zentik", 1, ".zentik/recovery/broken/2026-03-04T05-06-07Z/a.discarded.zentik"},
        {"twice in one second", "a.zentik", 2,
         ".zentik/recovery/broken/2026-03-04T05-06-07Z-2/a.discarded.zentik"},
        {"in a subfolder", "pages/b.zentik", 1,
         ".zentik/recovery/broken/2026-03-04T05-06-07Z/pages/b.discarded.zentik"},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::filesystem::path root = sandbox_.makeFolder("w-" + std::to_string(index++));
        std::filesystem::create_directories((root / row.documentPath).parent_path());
        ZentikProject project = threePagesProject();
        ZentikProjectCodec().write(project, root / row.documentPath);
        const std::unique_ptr<EditorSession> session = openedIn(makeClockedSession(), root);
        ASSERT_EQ(documentURL(*session), root / row.documentPath);

        for (int discard = 0; discard < row.discards; ++discard) {
            // Each round needs this order: r1 is saved first, so the other program's file holds
            // "Mine" as well; the r3 rename then meets the changed file and stays unsaved.
            session->renameNode(NodeID("r1"), "Mine");
            agentRenamesR2(documentURL(*session));
            EXPECT_THROW(session->renameNode(NodeID("r3"), "Unsaved " + std::to_string(discard)),
                         ZentikWorkspaceError);
            ASSERT_TRUE(session->hasUnpersistedDocumentChanges());
            // Passing true discards the pending edits. A second discard finds the folder of the
            // first taken at the same clock time and so uses the one ending in -2.
            EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(true));
        }

        EXPECT_EQ(nodeName(*session, "r2"), "Agent's");
        // The discarded rename is gone from the session, which now holds the content of the file.
        EXPECT_EQ(nodeName(*session, "r3"), "Rect three");
        const ZentikProject onDisk = savedProject(*session);
        EXPECT_NO_THROW(onDisk.document.validateTreeIntegrity());
        EXPECT_EQ(onDisk.document, session->document());
        const ZentikProject kept = ZentikProjectCodec().read(root / row.keptCopy);
        EXPECT_NO_THROW(kept.document.validateTreeIntegrity());
        EXPECT_EQ(kept.document.find(NodeID("r1"))->name, "Mine");
        // The last round counts: with two discards the -2 folder must hold "Unsaved 1", which
        // shows that the second copy went there and not over the first.
        EXPECT_EQ(kept.document.find(NodeID("r3"))->name, "Unsaved " + std::to_string(row.discards - 1));
    }
}

// Opening another document or workspace while the autosave refuses the person's edits (the file changed on
// disk) first keeps the unsaved project beside the recovery copies, as "Discard & Reload" does.
TEST_F(EditorSessionDiscardTest, OpeningElsewhereKeepsTheUnsavedProjectBesideTheRecoveryCopies) {
    enum class Opening { anotherDocument, anotherWorkspace, aFileOutside };
    const std::vector<std::pair<std::string, Opening>> rows = {
        {"another document", Opening::anotherDocument},
        {"another workspace", Opening::anotherWorkspace},
        {"a file outside the workspace", Opening::aFileOutside},
    };
    int index = 0;
    for (const auto& [name, opening] : rows) {
        SCOPED_TRACE(name);
        const std::filesystem::path root = sandbox_.makeFolder("w-" + std::to_string(index));
        // The index goes up only here, so both folders of a row share its number.
        const std::filesystem::path elsewhere = sandbox_.makeFolder("elsewhere-" + std::to_string(index++));
        ZentikProjectCodec().write(threePagesProject(), root / "a.zentik");
        ZentikProjectCodec().write(threePagesProject(), root / "b.zentik");
        ZentikProjectCodec().write(threePagesProject(), elsewhere / "c.zentik");
        const std::unique_ptr<EditorSession> session = openedIn(makeClockedSession(), root);
        ASSERT_EQ(documentURL(*session), root / "a.zentik");
        session->renameNode(NodeID("r1"), "Mine");
        agentRenamesR2(root / "a.zentik");
        EXPECT_THROW(session->renameNode(NodeID("r3"), "Unsaved"), ZentikWorkspaceError);
        ASSERT_TRUE(session->hasUnpersistedDocumentChanges());

        // Each call replaces the active document by another route, and none may lose the r3 rename
        // or fail because of the pending conflict.
        switch (opening) {
        case Opening::anotherDocument:
            session->openWorkspaceDocument(root / "b.zentik");
            break;
        case Opening::anotherWorkspace:
            session->openWorkspace(elsewhere);
            break;
        case Opening::aFileOutside:
            session->openZentikFile(elsewhere / "c.zentik");
            break;
        }

        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        const ZentikProject kept = ZentikProjectCodec().read(
            root / ".zentik/recovery/broken/2026-03-04T05-06-07Z/a.discarded.zentik");
        EXPECT_NO_THROW(kept.document.validateTreeIntegrity());
        EXPECT_EQ(kept.document.find(NodeID("r1"))->name, "Mine");
        EXPECT_EQ(kept.document.find(NodeID("r3"))->name, "Unsaved");
        // a.zentik still holds the other program's version, so the refused rename went to the copy
        // alone and was not forced into the file.
        const ZentikProject onDisk = ZentikProjectCodec().read(root / "a.zentik");
        EXPECT_EQ(onDisk.document.find(NodeID("r2"))->name, "Agent's");
        EXPECT_EQ(onDisk.document.find(NodeID("r3"))->name, "Rect three");
    }
}

} // namespace
} // namespace zentik
