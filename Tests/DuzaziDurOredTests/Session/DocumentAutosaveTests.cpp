#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/Road/DocumentWriter.hpp"
#include "DuzaziDurOredTests/EditorSessionEditingFixture.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

// A writer the test steps by hand: requests wait in the order handed until the test writes them one by one,
// as a writer thread would, and their results wait until the session takes them.
class SteppedDocumentWriter final : public DocumentWriter {
  public:
    void submit(DocumentSaveRequest request) override { waiting_.push_back(std::move(request)); }
    std::vector<DocumentSaveResult> takeFinished() override { return std::exchange(finished_, {}); }
    std::vector<DocumentSaveResult> waitForAll() override {
        while (!waiting_.empty()) {
            writeNext();
        }
        return takeFinished();
    }

    void writeNext() {
        ASSERT_FALSE(waiting_.empty());
        finished_.push_back(saver_.save(waiting_.front()));
        waiting_.pop_front();
    }
    std::size_t waitingCount() const noexcept { return waiting_.size(); }

  private:
    DocumentSaver saver_;
    std::deque<DocumentSaveRequest> waiting_;
    std::vector<DocumentSaveResult> finished_;
};

class DocumentAutosaveTest : public test_support::EditorSessionEditingFixture {
  protected:
    // The three-page workspace open, its autosaves handed to a writer the test steps.
    std::unique_ptr<EditorSession> openedWithSteppedWriter(const std::string& folderName) {
        std::unique_ptr<EditorSession> session = openedThreePages(folderName);
        auto writer = std::make_unique<SteppedDocumentWriter>();
        writer_ = writer.get();
        session->useDocumentWriter(std::move(writer));
        return session;
    }
    static std::string nameOnDisk(const std::filesystem::path& file, const char* id) {
        return ZentikProjectCodec().read(file).document.find(NodeID(id))->name;
    }
    // What an agent's run does to the file: read it, rename "r2", write it atomically.
    static void agentRenamesR2(const std::filesystem::path& file) {
        ZentikProject project = ZentikProjectCodec().read(file);
        project.document.nodesById.update(NodeID("r2"), [](DesignNode& node) { node.name = "Agent's"; });
        ZentikProjectCodec().write(project, file);
    }
    void writeAndHandBack(EditorSession& session) {
        writer_->writeNext();
        session.applyFinishedDocumentWrites();
    }

    SteppedDocumentWriter* writer_ = nullptr;
};

// Two edits handed before either is written: the older one's result leaves the newer edit unsaved, and the
// newer one, written over the session's own first write, is no external change.
TEST_F(DocumentAutosaveTest, AnOlderWritesResultLeavesTheNewerEditUnsaved) {
    const std::unique_ptr<EditorSession> session = openedWithSteppedWriter("w");
    const std::filesystem::path file = documentURL(*session);
    session->renameNode(NodeID("r1"), "One");
    session->renameNode(NodeID("r1"), "Two");
    EXPECT_EQ(writer_->waitingCount(), 2U);
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(nameOnDisk(file, "r1"), "Rect one");

    writeAndHandBack(*session);
    EXPECT_EQ(nameOnDisk(file, "r1"), "One");
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(session->activeDocumentSaveError(), std::nullopt);

    writeAndHandBack(*session);
    EXPECT_EQ(nameOnDisk(file, "r1"), "Two");
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_FALSE(session->activeDocumentFileState()->hasExternalChanges);
    EXPECT_FALSE(session->detectActiveDocumentExternalChange());
    EXPECT_EQ(ZentikProjectCodec().read(file).metadata.updatedAt, std::optional<std::string>(clockText));
}

// An agent's write that lands between two of the session's writes is found by the second: nothing of the
// agent's is overwritten, the edit stays unsaved, and the window offers the reload instead of a failure.
TEST_F(DocumentAutosaveTest, AnAgentsWriteBetweenTwoWritesIsAnExternalChange) {
    struct Row {
        std::string name;
        bool secondHandedBeforeFirstResult;
    };
    const std::vector<Row> rows = {
        {"the first write's result taken before the second edit", false},
        {"the second edit handed before the first write's result", true},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session =
            openedWithSteppedWriter("w-" + std::to_string(index++));
        const std::filesystem::path file = documentURL(*session);
        session->renameNode(NodeID("r1"), "One");
        if (row.secondHandedBeforeFirstResult) {
            session->renameNode(NodeID("r1"), "Two");
            writer_->writeNext();
            agentRenamesR2(file);
            session->applyFinishedDocumentWrites();
        } else {
            writeAndHandBack(*session);
            agentRenamesR2(file);
            session->renameNode(NodeID("r1"), "Two");
        }
        writeAndHandBack(*session);

        EXPECT_EQ(nameOnDisk(file, "r1"), "One");
        EXPECT_EQ(nameOnDisk(file, "r2"), "Agent's");
        EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
        EXPECT_TRUE(session->activeDocumentFileState()->hasExternalChanges);
        EXPECT_EQ(session->activeDocumentSaveError(), std::nullopt);
    }
}

// Letting the document go (closing, "Discard & Reload", opening another document) first waits for the
// writes handed and applies them: the newest edit is on disk and nothing is kept as a discarded copy.
TEST_F(DocumentAutosaveTest, LettingTheDocumentGoWaitsForItsWrites) {
    struct Row {
        std::string name;
        std::function<void(EditorSession&)> letGo;
    };
    const std::vector<Row> rows = {
        {"closing", [](EditorSession& session) { session.keepUnsavedEditsBeforeClosing(); }},
        {"Discard & Reload",
         [](EditorSession& session) { EXPECT_FALSE(session.reloadActiveWorkspaceDocumentIfNeeded(true)); }},
        {"opening another document",
         [](EditorSession& session) {
             const std::filesystem::path other = session.workspace()->rootURL / "b.zentik";
             ZentikProjectCodec().write(threePagesProject(), other);
             session.openWorkspaceDocument(other);
         }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<EditorSession> session =
            openedWithSteppedWriter("w-" + std::to_string(index++));
        const std::filesystem::path file = documentURL(*session);
        session->renameNode(NodeID("r1"), "One");
        session->renameNode(NodeID("r1"), "Two");

        row.letGo(*session);

        EXPECT_EQ(writer_->waitingCount(), 0U);
        EXPECT_EQ(nameOnDisk(file, "r1"), "Two");
        EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
        EXPECT_FALSE(std::filesystem::exists(session->workspace()->rootURL / ".zentik/recovery"));
    }
}

// A write that fails is shown and kept unsaved; the tick hands no second request while one waits, tries
// again once the first came back, and closing keeps a copy when the write it waited for failed too.
TEST_F(DocumentAutosaveTest, AFailedWriteIsShownRetriedAndKeptOnClose) {
    const std::unique_ptr<EditorSession> session = openedWithSteppedWriter("w");
    const std::filesystem::path file = documentURL(*session);
    // A folder stands where the file is written, as a full disk fails it.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    session->renameNode(NodeID("r1"), "Mine");
    session->persistPendingDocumentChanges();
    EXPECT_EQ(writer_->waitingCount(), 1U);

    writeAndHandBack(*session);
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    EXPECT_TRUE(session->activeDocumentSaveError().has_value());

    session->persistPendingDocumentChanges();
    EXPECT_EQ(writer_->waitingCount(), 1U);
    writeAndHandBack(*session);
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());

    session->keepUnsavedEditsBeforeClosing();
    const std::filesystem::path kept =
        session->workspace()->rootURL / ".zentik/recovery/broken/2026-03-04T05-06-07Z/a.discarded.zentik";
    EXPECT_EQ(nameOnDisk(kept, "r1"), "Mine");

    std::filesystem::remove(file);
    session->persistPendingDocumentChanges();
    writeAndHandBack(*session);
    EXPECT_FALSE(session->hasUnpersistedDocumentChanges());
    EXPECT_EQ(session->activeDocumentSaveError(), std::nullopt);
    EXPECT_EQ(nameOnDisk(file, "r1"), "Mine");
}

} // namespace
} // namespace zentik
