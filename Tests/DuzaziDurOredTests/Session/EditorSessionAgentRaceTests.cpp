#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Git/WorkspaceGit.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "DuzaziDurOredTests/EditorSessionWorkspaceFixture.hpp"
#include "Platform/Files.hpp"
#include "Platform/FolderListing.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using test_support::attach;
using test_support::makeNode;
using namespace std::chrono_literals;

// Runs the armed step once, the next time it is asked for the time: inside a save, between the session's
// check of the file and its write.
class SteppingClock final : public Clock {
  public:
    TimePoint now() const override {
        std::exchange(step_, [] {})();
        return TimePoint(std::chrono::seconds(1'800'000'000));
    }
    void arm(std::function<void()> step) const { step_ = std::move(step); }

  private:
    mutable std::function<void()> step_ = [] {};
};

// Runs the armed step once, the next time a folder is listed: inside a reload, after the file was read.
class SteppingLister final : public FolderLister {
  public:
    std::vector<FolderEntry> list(const std::filesystem::path& folder) const override {
        std::exchange(step_, [] {})();
        return systemFolderLister().list(folder);
    }
    void arm(std::function<void()> step) const { step_ = std::move(step); }

  private:
    mutable std::function<void()> step_ = [] {};
};

class EditorSessionAgentRaceTest : public test_support::EditorSessionWorkspaceFixture {
  protected:
    // page > "agent-box", "person-box".
    static ZentikProject twoBoxes() {
        ZentikProject project = projectWithPage("page");
        attach(project.document, NodeID("page"), makeNode("agent-box", NodeType::rect, "Agent"));
        attach(project.document, NodeID("page"), makeNode("person-box", NodeType::rect, "Person"));
        return project;
    }

    std::unique_ptr<EditorSession> steppedSession() {
        return std::make_unique<EditorSession>(
            test_support::EditorSessionSurroundings::sampleBootstrap(), std::nullopt,
            ZentikWorkspaceService(clock_, lister_), test_support::EditorSessionSurroundings::recentStore(),
            surroundings_.cliInstaller(), [] { return std::string(test_support::pinnedUUIDText); });
    }

    std::unique_ptr<EditorSession> openedTwoBoxes() {
        root_ = workspaceHolding("w", twoBoxes(), "a.zentik");
        lockRoot_ = root_;
        agentFile_ = root_ / "a.zentik";
        auto session = steppedSession();
        session->openWorkspace(root_);
        return session;
    }

    // What `zentik patch apply` does to the file, under the write lock it takes: read it, rename the agent's
    // box, write it atomically. False, with nothing written, when the lock stays taken for `wait`.
    bool agentRenames(const std::string& name, std::chrono::milliseconds wait = 0ms) const {
        const std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(lockRoot_, wait);
        if (!lock) {
            return false;
        }
        const std::filesystem::path& file = agentFile_;
        ZentikProject project = ZentikProjectCodec().read(file);
        project.document.nodesById.update(NodeID("agent-box"),
                                          [&name](DesignNode& node) { node.name = name; });
        ZentikProjectCodec().write(project, file);
        return true;
    }
    // The agent step run inside the session: it writes now when it can, else it waits its turn and writes
    // once the session is done.
    std::function<void()> agentStep(const std::string& name) {
        return [this, name] { agentWroteInside_ = agentRenames(name); };
    }
    void agentFinishesItsTurn(const std::string& name) {
        if (!agentWroteInside_) {
            ASSERT_TRUE(agentRenames(name));
        }
    }

    static std::string nameOnDisk(const EditorSession& session, const char* id) {
        const ZentikProject saved = savedProject(session);
        saved.document.validateTreeIntegrity();
        return saved.document.find(NodeID(id))->name;
    }
    // The person's edit is refused as "local changes pending": it stays unsaved and the banner shows.
    static void expectBannerOnEdit(EditorSession& session, const std::string& name) {
        try {
            session.renameNode(NodeID("person-box"), name);
            ADD_FAILURE() << "the edit was saved over the agent's change";
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, ZentikWorkspaceError::localChangesPending());
        }
        EXPECT_TRUE(session.hasUnpersistedDocumentChanges());
        EXPECT_TRUE(session.activeDocumentFileState()->hasExternalChanges);
    }

    // An agent that commits inside the person's save, between its check and its write, waits for the
    // session's lock: its change lands after the save, which it keeps, and the next edit meets the banner.
    void expectAnAgentToWaitForTheSave(EditorSession& session) {
        clock_.arm(agentStep("Agent one"));
        session.renameNode(NodeID("person-box"), "Person one");
        EXPECT_FALSE(agentWroteInside_);
        agentFinishesItsTurn("Agent one");

        expectBannerOnEdit(session, "Person two");
        EXPECT_EQ(nameOnDisk(session, "agent-box"), "Agent one");
        EXPECT_EQ(nameOnDisk(session, "person-box"), "Person one");
    }

    // An agent that tries to commit at every folder listing, each time under a new name, until disarmed.
    void agentAtEveryListing() {
        lister_.arm([this] {
            agentWroteInside_ = agentRenames("Agent " + std::to_string(++agentRuns_));
            agentAtEveryListing();
        });
    }
    // The last name the agent reported committed, written now when it was still waiting for its turn.
    std::string agentStops() {
        lister_.arm([] {});
        if (!agentWroteInside_) {
            EXPECT_TRUE(agentRenames("Agent " + std::to_string(agentRuns_)));
        }
        return "Agent " + std::to_string(agentRuns_);
    }

    SteppingClock clock_;
    SteppingLister lister_;
    std::filesystem::path root_;
    // The folder whose lock the agent's run takes, and the file it changes.
    std::filesystem::path lockRoot_;
    std::filesystem::path agentFile_;
    bool agentWroteInside_ = false;
    int agentRuns_ = 0;
};

// An agent that commits between the session's check and its write waits for the session's lock, so it is
// written after the person's save, which it then keeps; the person's next edit meets the banner.
TEST_F(EditorSessionAgentRaceTest, AnAgentCannotWriteBetweenTheSessionsCheckAndWrite) {
    const std::unique_ptr<EditorSession> session = openedTwoBoxes();
    expectAnAgentToWaitForTheSave(*session);
}

// An agent that writes while the session opens a document is not taken for what the session read: either the
// session holds the agent's last version, or the person's next edit meets the banner. Nothing the agent
// committed is written over.
TEST_F(EditorSessionAgentRaceTest, AWriteWhileOpeningIsNeverSavedOver) {
    for (const bool opensAnotherDocument : {false, true}) {
        SCOPED_TRACE(opensAnotherDocument ? "another document of the open workspace" : "the workspace");
        root_ = workspaceHolding(opensAnotherDocument ? "w-document" : "w-workspace", twoBoxes(), "a.zentik");
        ZentikProjectCodec().write(twoBoxes(), root_ / "b.zentik");
        lockRoot_ = root_;
        agentFile_ = root_ / (opensAnotherDocument ? "b.zentik" : "a.zentik");
        agentWroteInside_ = false;
        agentRuns_ = 0;
        const std::unique_ptr<EditorSession> session = steppedSession();
        if (opensAnotherDocument) {
            session->openWorkspace(root_);
            ASSERT_EQ(documentURL(*session), root_ / "a.zentik");
        }

        agentAtEveryListing();
        if (opensAnotherDocument) {
            session->openWorkspaceDocument(agentFile_);
        } else {
            session->openWorkspace(root_);
        }
        const std::string agentsLast = agentStops();
        ASSERT_EQ(documentURL(*session), agentFile_);
        ASSERT_GT(agentRuns_, 0);

        bool saved = true;
        try {
            session->renameNode(NodeID("person-box"), "Person one");
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error, ZentikWorkspaceError::localChangesPending());
            saved = false;
        }
        EXPECT_EQ(nameOnDisk(*session, "agent-box"), agentsLast);
        EXPECT_EQ(nameOnDisk(*session, "person-box"), saved ? "Person one" : "Person");
    }
}

// An agent that writes while the session reloads is not taken for what the session read: the person's next
// edit meets the banner instead of writing over it.
TEST_F(EditorSessionAgentRaceTest, AWriteDuringAReloadIsStillSeenAsAChange) {
    const std::unique_ptr<EditorSession> session = openedTwoBoxes();
    ASSERT_TRUE(agentRenames("Agent one"));
    lister_.arm(agentStep("Agent two"));
    ASSERT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(false));
    agentFinishesItsTurn("Agent two");
    EXPECT_EQ(session->document().find(NodeID("agent-box"))->name, "Agent one");

    expectBannerOnEdit(*session, "Person one");
    EXPECT_EQ(nameOnDisk(*session, "agent-box"), "Agent two");
}

// An agent's write right after the session's own, dated within a millisecond of it, is a change.
TEST_F(EditorSessionAgentRaceTest, AWriteWithinAMillisecondOfTheSessionsOwnIsAChange) {
    const std::unique_ptr<EditorSession> session = openedTwoBoxes();
    session->renameNode(NodeID("person-box"), "Person one");
    const std::filesystem::path file = documentURL(*session);
    const TimePoint saved = *modificationTime(file);
    ASSERT_TRUE(agentRenames("Agent 1"));
    setModificationTime(file, saved + 500us);

    expectBannerOnEdit(*session, "Person two");
    EXPECT_EQ(nameOnDisk(*session, "agent-box"), "Agent 1");
    EXPECT_EQ(nameOnDisk(*session, "person-box"), "Person one");
}

// An agent that checked the file, then renames its new version into place slowly, holds the lock throughout:
// the person's save does not wait for it (the window would stall), the edit stays unsaved, and the next try
// once the agent is done sees its change and shows the banner instead of writing over it.
TEST_F(EditorSessionAgentRaceTest, APersonsSaveNeverWritesOverAnAgentsSlowRename) {
    const std::unique_ptr<EditorSession> session = openedTwoBoxes();
    const std::filesystem::path file = documentURL(*session);
    std::promise<void> checked;
    std::thread agent([this, &file, &checked] {
        const std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(root_, 0ms);
        ZentikProject project = ZentikProjectCodec().read(file);
        project.document.nodesById.update(NodeID("agent-box"),
                                          [](DesignNode& node) { node.name = "Agent one"; });
        const std::string bytes = ZentikProjectCodec().encode(project);
        checked.set_value();
        std::this_thread::sleep_for(300ms);
        writeFileAtomically(file, bytes);
    });
    checked.get_future().wait();

    const std::filesystem::path lockPath = root_ / ".zentik/zentik.lock";
    try {
        session->renameNode(NodeID("person-box"), "Person one");
        ADD_FAILURE() << "the edit was saved while the agent held the lock";
    } catch (const ZentikWorkspaceError& error) {
        EXPECT_EQ(error, ZentikWorkspaceError::workspaceBusy(lockPath));
    }
    EXPECT_TRUE(session->hasUnpersistedDocumentChanges());
    agent.join();
    try {
        session->persistPendingDocumentChanges();
        ADD_FAILURE() << "the edit was saved over the agent's change";
    } catch (const ZentikWorkspaceError& error) {
        EXPECT_EQ(error, ZentikWorkspaceError::localChangesPending());
    }
    EXPECT_TRUE(session->activeDocumentFileState()->hasExternalChanges);
    EXPECT_EQ(nameOnDisk(*session, "agent-box"), "Agent one");
    EXPECT_EQ(nameOnDisk(*session, "person-box"), "Person");
}

// An agent that changed the file and still holds the lock (a slow commit) never stalls the window: the
// reload and Discard & Reload find the lock taken at once and leave everything as it was, for the next tick;
// once the run is done they take its change.
TEST_F(EditorSessionAgentRaceTest, AReloadNeverWaitsForAnAgentThatHoldsTheLock) {
    for (const bool discarding : {false, true}) {
        SCOPED_TRACE(discarding ? "Discard & Reload" : "reload");
        const std::unique_ptr<EditorSession> session = openedTwoBoxes();
        ASSERT_TRUE(agentRenames("Agent one"));
        if (discarding) {
            expectBannerOnEdit(*session, "Person one");
        }
        // The run commits for a while longer, then lets the lock go.
        std::promise<void> taken;
        std::promise<void> released;
        std::thread agent([this, &taken, future = released.get_future()] {
            const std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(lockRoot_, 0ms);
            taken.set_value();
            future.wait_for(300ms);
        });
        taken.get_future().wait();

        EXPECT_THROW(
            {
                try {
                    session->reloadActiveWorkspaceDocumentIfNeeded(discarding);
                } catch (const ZentikWorkspaceError& error) {
                    EXPECT_EQ(error, ZentikWorkspaceError::workspaceBusy(lockRoot_ / ".zentik/zentik.lock"));
                    throw;
                }
            },
            ZentikWorkspaceError);
        EXPECT_EQ(session->document().find(NodeID("agent-box"))->name, "Agent");
        EXPECT_EQ(session->activeDocumentReloadError(), std::nullopt);
        released.set_value();
        agent.join();

        EXPECT_TRUE(session->reloadActiveWorkspaceDocumentIfNeeded(discarding));
        EXPECT_EQ(session->document().find(NodeID("agent-box"))->name, "Agent one");
    }
}

// Opening a sound file while an agent's run holds the lock reads it at once; only a file that needs
// repairing from the checkpoints waits for the lock, and then it is busy without a wait.
TEST_F(EditorSessionAgentRaceTest, OpeningNeverWaitsForAnAgentThatHoldsTheLock) {
    root_ = workspaceHolding("w", twoBoxes(), "a.zentik");
    const std::optional<WorkspaceWriteLock> lock = lockWorkspaceForWriting(root_, 0ms);
    ASSERT_TRUE(lock.has_value());
    const std::unique_ptr<EditorSession> session = steppedSession();

    session->openWorkspace(root_);

    EXPECT_EQ(documentURL(*session), root_ / "a.zentik");
    EXPECT_EQ(session->document().find(NodeID("agent-box"))->name, "Agent");
    EXPECT_FALSE(session->detectActiveDocumentExternalChange());
}

// A workspace that is a subfolder of a larger repository is checkpointed into that repository, whose lock the
// tool takes: the session takes the same one, so an agent cannot commit between its check and its write.
TEST_F(EditorSessionAgentRaceTest, AWorkspaceInsideALargerRepositoryTakesTheRepositorysLock) {
    const std::filesystem::path repository = sandbox_.makeFolder("repository");
    test_support::git(repository, {"init", "-q"});
    root_ = repository / "designs";
    std::filesystem::create_directories(root_ / ".zentik");
    writeFileAtomically(root_ / ".zentik" / "git-managed", std::string("tracked by the repository above\n"));
    ZentikProjectCodec().write(twoBoxes(), root_ / "a.zentik");
    lockRoot_ = repository;
    agentFile_ = root_ / "a.zentik";
    ASSERT_EQ(workspace_git::writeLockRootForDocument(agentFile_), repository);
    const std::unique_ptr<EditorSession> session = steppedSession();
    session->openWorkspace(root_);
    ASSERT_EQ(documentURL(*session), agentFile_);

    expectAnAgentToWaitForTheSave(*session);
}

} // namespace
} // namespace zentik
