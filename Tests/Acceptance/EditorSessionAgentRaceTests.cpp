#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Workspace/ZentikWorkspaceError.hpp"
#include "Platform/Files.hpp"
#include "Support/EditorSessionSurroundings.hpp"
#include "ZentikProgramFixture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using namespace std::chrono_literals;
using test_support::ProgramOutcome;
namespace fs = std::filesystem;

constexpr int agentRuns = 40;
// Agents run side by side as well, each its share of the runs, so the test keeps to a modest time.
constexpr int agentThreads = 4;
constexpr int personTargets = 10;

std::string framePatch(const std::string& summary, const std::vector<std::string>& ids) {
    std::string operations;
    for (const std::string& id : ids) {
        operations += std::string(operations.empty() ? "" : ",") + R"({"op": "createFrame", "id": ")" + id +
                      R"(", "name": ")" + id + R"(", "parentId": "start-canvas"})";
    }
    return R"({"summary": ")" + summary + R"(", "operations": [)" + operations + "]}";
}

// The built tool applying patches while a person edits in an open editor that saves every edit, as the window
// does, and checks the file every two seconds.
class EditorSessionAgentRaceTest : public test_support::ZentikProgramFixture {
  protected:
    EditorSessionAgentRaceTest() : ZentikProgramFixture(ZENTIK_PROGRAM) {}

    bool applyPatch(const std::string& name, const std::string& patch, const fs::path& scratch) const {
        writeTextFile(workspace_ / ".zentik/patches" / (name + ".json"), patch);
        const ProgramOutcome outcome =
            test_support::runProgram(program_,
                                     {"patch", "apply", "--document", "poster.zentik", "--patch",
                                      ".zentik/patches/" + name + ".json", "--message", name},
                                     workspace_, scratch);
        return outcome.exitCode == 0 &&
               outcome.standardOutput.starts_with("Zentik patch applied and committed ");
    }

    // The window's two-second check: reload a changed file; with unsaved edits the banner shows and the
    // person answers "Discard & Reload".
    // Agents holding the lock past the reload's wait make it fail as busy; the window drops that error and
    // the next check reloads.
    void poll(EditorSession& session) {
        if (!session.detectActiveDocumentExternalChange()) {
            return;
        }
        const bool banner = session.hasUnpersistedDocumentChanges();
        try {
            session.reloadActiveWorkspaceDocumentIfNeeded(banner);
        } catch (const ZentikWorkspaceError& error) {
            EXPECT_EQ(error.errorCase(), ZentikWorkspaceErrorKind::workspaceBusy) << error.what();
            return;
        }
        banners_ += banner ? 1 : 0;
    }

    fs::path workspace_ = sandbox_.path() / "Poster";
    EditorSessionSurroundings surroundings_{sandbox_.path() / "home"};
    int banners_ = 0;
};

TEST_F(EditorSessionAgentRaceTest, NothingCommittedOrSavedIsLostWhileBothWrite) {
    ASSERT_EQ(
        zentik({"project", "create", "--name", "Poster", "--dir", sandbox_.path().native()}, sandbox_.path())
            .exitCode,
        0);
    std::vector<std::string> targets;
    for (int index = 0; index < personTargets; ++index) {
        targets.push_back("person-" + std::to_string(index));
    }
    ASSERT_TRUE(applyPatch("setup", framePatch("Person's frames", targets), scratch_));
    const fs::path document = workspace_ / "poster.zentik";
    std::unique_ptr<EditorSession> session = surroundings_.makeSession();
    session->openWorkspace(workspace_);
    ASSERT_EQ(session->workspace()->activeDocumentURL, document);

    std::vector<char> committed(agentRuns, 0);
    std::atomic<int> agentsRunning = agentThreads;
    // Joined however the person's loop ends, so a failure there is reported with its text rather than
    // ending the program through a joinable thread's destructor.
    struct JoinedThreads {
        std::vector<std::thread> threads;
        void joinAll() {
            for (std::thread& thread : threads) {
                if (thread.joinable()) {
                    thread.join();
                }
            }
        }
        ~JoinedThreads() { joinAll(); }
    } agents;
    for (int thread = 0; thread < agentThreads; ++thread) {
        agents.threads.emplace_back([this, thread, &committed, &agentsRunning] {
            const fs::path scratch = sandbox_.makeFolder("agent-scratch-" + std::to_string(thread));
            for (int run = thread; run < agentRuns; run += agentThreads) {
                const std::string id = "agent-" + std::to_string(run);
                committed[run] = applyPatch(id, framePatch(id, {id}), scratch) ? 1 : 0;
            }
            --agentsRunning;
        });
    }

    // A person's edit every 500 ms, each saved as it is made, until the agents are done; the file checked
    // every 2 s. The newest saved name of each frame must survive.
    std::map<std::string, std::string> saved;
    auto lastPoll = std::chrono::steady_clock::now();
    for (int edit = 0; agentsRunning > 0; ++edit) {
        std::this_thread::sleep_for(500ms);
        const std::string id = targets[edit % personTargets];
        const std::string name = "Edit " + std::to_string(edit);
        try {
            session->renameNode(NodeID(id), name);
            if (!session->hasUnpersistedDocumentChanges()) {
                saved[id] = name;
            }
        } catch (const ZentikWorkspaceError& error) {
            // A newer file, or agents holding the lock past the editor's wait on a loaded machine: the edit
            // stays unsaved in the session either way, and the poll below settles it.
            const bool expected = error == ZentikWorkspaceError::localChangesPending() ||
                                  error.errorCase() == ZentikWorkspaceErrorKind::workspaceBusy;
            EXPECT_TRUE(expected) << error.what();
        }
        if (std::chrono::steady_clock::now() - lastPoll >= 2s) {
            poll(*session);
            lastPoll = std::chrono::steady_clock::now();
        }
    }
    agents.joinAll();
    poll(*session);
    // While agents write without pause, every edit of the person may meet a newer file; with them done, the
    // next edit is saved, so the check below always has a saved edit to find.
    const std::string finalName = "Final edit";
    session->renameNode(NodeID(targets.front()), finalName);
    ASSERT_FALSE(session->hasUnpersistedDocumentChanges());
    saved[targets.front()] = finalName;

    const ZentikProject written = ZentikProjectCodec().read(document);
    EXPECT_NO_THROW(written.document.validateTreeIntegrity());
    for (int run = 0; run < agentRuns; ++run) {
        const std::string id = "agent-" + std::to_string(run);
        EXPECT_TRUE(committed[run]) << id;
        EXPECT_TRUE(!committed[run] || written.document.contains(NodeID(id))) << id << " was committed";
    }
    for (const auto& [id, name] : saved) {
        const DesignNode* node = written.document.find(NodeID(id));
        ASSERT_NE(node, nullptr) << id;
        EXPECT_EQ(node->name, name) << "a saved edit was replaced";
    }
    EXPECT_EQ(session->document(), written.document);
    const ProgramOutcome validated = zentik({"validate", "--all", workspace_.native()}, workspace_);
    EXPECT_EQ(validated.exitCode, 0) << validated.standardOutput << validated.standardError;
}

} // namespace
} // namespace zentik
