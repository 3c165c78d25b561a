#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionEditingFixture.hpp"
#include "Platform/Error.hpp"
#include "Platform/Files.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using namespace std::chrono_literals;

class EditorSessionUnsavedEditsTest : public test_support::EditorSessionEditingFixture {
  protected:
    static constexpr const char* keptCopy = ".zentik/recovery/broken/2026-03-04T05-06-07Z/a.discarded.zentik";

    // Writing the document fails as on a full disk: a folder stands where the file is written.
    static void blockDocument(const EditorSession& session) {
        std::filesystem::remove(documentURL(session));
        std::filesystem::create_directory(documentURL(session));
    }
    static void agentRenamesR2(const std::filesystem::path& file) {
        ZentikProject project = ZentikProjectCodec().read(file);
        project.document.nodesById.update(NodeID("r2"), [](DesignNode& node) { node.name = "Agent's"; });
        ZentikProjectCodec().write(project, file);
    }
    // An agent's run holding the workspace's write lock, kept in `lock`.
    static void agentHoldsTheLock(const std::filesystem::path& root,
                                  std::optional<WorkspaceWriteLock>& lock) {
        std::optional<WorkspaceWriteLock> held = lockWorkspaceForWriting(root, 0ms);
        ASSERT_TRUE(held.has_value());
        lock.emplace(std::move(*held));
    }
    // The edit, whose failed autosave reaches the caller; the error's text.
    static std::string failedEdit(EditorSession& session, const std::string& name) {
        try {
            session.renameNode(NodeID("r1"), name);
        } catch (const Error& error) {
            return error.what();
        }
        ADD_FAILURE() << "the edit was saved";
        return {};
    }
};

// A save that cannot write (a full disk, a run holding the lock) keeps the edit in memory, unsaved, and says
// why in the session with the save's own text; the next try once the way is clear writes it and clears
// the text.
TEST_F(EditorSessionUnsavedEditsTest, AFailedSaveIsShownAndWrittenAtTheNextTry) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&, std::optional<WorkspaceWriteLock>&)> block;
        std::function<void(EditorSession&, std::optional<WorkspaceWriteLock>&)> unblock;
    };
    const std::vector<Row> rows = {
        {"a full disk", [](EditorSession& session, auto&) { blockDocument(session); },
         [](EditorSession& session, auto&) { std::filesystem::remove(documentURL(session)); }},
        {"an agent holding the lock",
         [](EditorSession& session, std::optional<WorkspaceWriteLock>& lock) {
             agentHoldsTheLock(session.workspace()->rootURL, lock);
         },
         [](EditorSession&, std::optional<WorkspaceWriteLock>& lock) { lock.reset(); }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = openedThreePages("w-" + std::to_string(index++));
        std::optional<WorkspaceWriteLock> lock;
        row.block(*session, lock);

        const std::string text = failedEdit(*session, "Mine");
        EXPECT_EQ(nodeName(*session, "r1"), "Mine");
        EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
        EXPECT_EQ(session->activeDocumentSaveError(), std::optional<std::string>(text));
        EXPECT_THROW(session->persistPendingDocumentChanges(), Error);
        EXPECT_TRUE(session->hasUnpersistedDocumentChanges());

        row.unblock(*session, lock);
        session->persistPendingDocumentChanges();
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        EXPECT_EQ(session->activeDocumentSaveError(), std::nullopt);
        EXPECT_EQ(savedProject(*session).document.find(NodeID("r1"))->name, "Mine");
        // The session's own write is not taken for another program's.
        EXPECT_FALSE(session->detectActiveDocumentExternalChange());
    }
}

TEST_F(EditorSessionUnsavedEditsTest, ABusyLockNamesTheLockInTheSavesText) {
    const std::unique_ptr<EditorSession> session = openedThreePages("w");
    const std::filesystem::path root = session->workspace()->rootURL;
    std::optional<WorkspaceWriteLock> lock;
    agentHoldsTheLock(root, lock);

    const std::string busy = ZentikWorkspaceError::workspaceBusy(root / ".zentik/zentik.lock").message();
    EXPECT_EQ(failedEdit(*session, "Mine"), busy);
    EXPECT_EQ(session->activeDocumentSaveError(), busy);
}

// A refusal because another program changed the file is shown as that change, not as a failed save; the
// tick's retry leaves it to the person's choice.
TEST_F(EditorSessionUnsavedEditsTest, AnExternalChangeIsNoSaveFailureAndIsNotRetried) {
    const std::unique_ptr<EditorSession> session = openedThreePages("w");
    agentRenamesR2(documentURL(*session));
    EXPECT_THROW(session->renameNode(NodeID("r1"), "Mine"), ZentikWorkspaceError);
    EXPECT_EQ(session->activeDocumentSaveError(), std::nullopt);
    EXPECT_TRUE(session->activeDocumentFileState()->hasExternalChanges);

    EXPECT_NO_THROW(session->persistPendingDocumentChanges());
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(savedProject(*session).document.find(NodeID("r2"))->name, "Agent's");
    EXPECT_EQ(savedProject(*session).document.find(NodeID("r1"))->name, "Rect one");
}

// Closing with edits the autosave could not write saves them once more; when that fails too, they are kept
// beside the recovery copies, as "Discard & Reload" keeps them, and the file on disk stays as it was.
TEST_F(EditorSessionUnsavedEditsTest, ClosingKeepsEditsTheSaveCouldNotWrite) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&, std::optional<WorkspaceWriteLock>&)> block;
        bool freedBeforeClosing;
    };
    const std::vector<Row> rows = {
        {"a full disk", [](EditorSession& session, auto&) { blockDocument(session); }, false},
        {"an agent committed first",
         [](EditorSession& session, auto&) { agentRenamesR2(documentURL(session)); }, false},
        {"an agent holds the lock past close",
         [](EditorSession& session, std::optional<WorkspaceWriteLock>& lock) {
             agentHoldsTheLock(session.workspace()->rootURL, lock);
         },
         false},
        {"the lock freed before closing",
         [](EditorSession& session, std::optional<WorkspaceWriteLock>& lock) {
             agentHoldsTheLock(session.workspace()->rootURL, lock);
         },
         true},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session = openedThreePages("w-" + std::to_string(index++));
        const std::filesystem::path root = session->workspace()->rootURL;
        std::optional<WorkspaceWriteLock> lock;
        row.block(*session, lock);
        failedEdit(*session, "Mine");
        ASSERT_TRUE(session->hasUnpersistedDocumentChanges());
        if (row.freedBeforeClosing) {
            lock.reset();
        }

        const std::optional<std::filesystem::path> copy = session->keepUnsavedEditsBeforeClosing();

        if (row.freedBeforeClosing) {
            EXPECT_EQ(copy, std::nullopt);
            EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
            EXPECT_EQ(savedProject(*session).document.find(NodeID("r1"))->name, "Mine");
            EXPECT_FALSE(std::filesystem::exists(root / ".zentik/recovery"));
            continue;
        }
        EXPECT_EQ(copy, std::optional<std::filesystem::path>(root / keptCopy));
        const ZentikProject kept = ZentikProjectCodec().read(root / keptCopy);
        EXPECT_NO_THROW(kept.document.validateTreeIntegrity());
        EXPECT_EQ(kept.document.find(NodeID("r1"))->name, "Mine");
    }
}

// A closing window's last save waits for a run that holds the lock as the tool does: a run that ends within
// the wait lets the edit into the file, and no copy is kept.
TEST_F(EditorSessionUnsavedEditsTest, TheLastSaveBeforeClosingWaitsForTheLock) {
    const std::unique_ptr<EditorSession> session = openedThreePages("w");
    const std::filesystem::path root = session->workspace()->rootURL;
    std::optional<WorkspaceWriteLock> lock;
    agentHoldsTheLock(root, lock);
    failedEdit(*session, "Mine");
    std::thread agent([&lock] {
        std::this_thread::sleep_for(200ms);
        lock.reset();
    });

    session->saveBeforeClosing(5s);
    agent.join();

    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(session->activeDocumentSaveError(), std::nullopt);
    EXPECT_EQ(savedProject(*session).document.find(NodeID("r1"))->name, "Mine");
    EXPECT_EQ(session->keepUnsavedEditsBeforeClosing(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(root / ".zentik/recovery"));
}

TEST_F(EditorSessionUnsavedEditsTest, ClosingWithEverythingSavedKeepsNoCopy) {
    const std::unique_ptr<EditorSession> session = openedThreePages("w");
    session->renameNode(NodeID("r1"), "Mine");
    const std::string saved = savedText(*session);

    session->keepUnsavedEditsBeforeClosing();

    EXPECT_EQ(savedText(*session), saved);
    EXPECT_FALSE(std::filesystem::exists(session->workspace()->rootURL / ".zentik/recovery"));
}

} // namespace
} // namespace zentik
