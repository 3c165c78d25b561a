#include "DesktopProgramFixture.hpp"
#include "DuzaziDurOred/Workspace/WorkspaceWriteLock.hpp"
#include "Support/ScopedEnvironmentVariable.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

using namespace test_support;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The first Git start of a folder opened in the program, made as long as a big project's (whose `git add`
// runs for seconds) by a git on the program's PATH whose staging waits while the test holds it.
class EditorGitStartAcceptanceTest : public DesktopProgramFixture {
  protected:
    EditorGitStartAcceptanceTest() : DesktopProgramFixture(ZENTIK_PROGRAM) {}

    void SetUp() override {
        DesktopProgramFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        fs::create_directories(workspace_);
        fs::copy_file(fs::path(ZENTIK_EXAMPLES_DIR) / "welcome-card.zentik", workspace_ / "card.zentik");
        writeTextFile(held_);
        const fs::path slowGit = makeFakeGit(
            sandbox_.makeFolder("slow-git"),
            "if [ \"$1\" = add ]; then\n  touch '" + staging_.native() + "'\n  i=0\n  while [ -e '" +
                held_.native() + "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\nfi\nexec '" +
                realGitProgram() + "' \"$@\"\n");
        // Only the program gets the slow git: the agent's runs below use the real one.
        const ScopedEnvironmentVariable path("PATH", slowGit.native() + ":" + std::getenv("PATH"));
        ASSERT_TRUE(
            editor_.start(ZENTIK_DESKTOP_PROGRAM, {workspace_.native()}, sandbox_.path() / "editor.log"))
            << "cannot start " << ZENTIK_DESKTOP_PROGRAM;
        ASSERT_TRUE(waitUntil([&] { return fs::exists(staging_); }, 60s))
            << "the program's Git start did not reach its staging; its output:\n"
            << readBytes(sandbox_.path() / "editor.log");
    }

    std::vector<std::string> commitMessages() const { return lines(git(workspace_, {"log", "--format=%s"})); }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> found;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            found.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return found;
    }

    fs::path workspace_ = sandbox_.path() / "projects/Card";
    fs::path held_ = sandbox_.path() / "staging-held";
    fs::path staging_ = sandbox_.path() / "staging-reached";
    BackgroundProcess editor_; // declared after the server, so it ends before the server does
    BackgroundProcess agent_;
};

// An agent's `patch apply` during the start waits for the start's lock, as for another run, and commits after
// its first checkpoint; it never meets git's index lock or its advice to delete it.
TEST_F(EditorGitStartAcceptanceTest, AnAgentsRunDuringTheFirstGitStartWaitsForIt) {
    const fs::path patch = sandbox_.path() / "retitle.patch.json";
    writeTextFile(patch, R"({"summary": "Retitle", "operations": [)"
                         R"({"op": "updateText", "targetId": "welcome-title", "text": "Agent was here"}]})");
    const fs::path agentLog = sandbox_.path() / "agent.log";
    ASSERT_TRUE(agent_.start(ZENTIK_PROGRAM,
                             {"patch", "apply", "--document", (workspace_ / "card.zentik").native(),
                              "--patch", patch.native(), "--message", "agent edit"},
                             agentLog));
    // Long enough for a run that does not wait to have written and committed.
    std::this_thread::sleep_for(3s);
    fs::remove(held_);

    ASSERT_TRUE(waitUntil([&] { return !agent_.isRunning(); }, 90s)) << "the agent's run did not end";
    const std::string said = readBytes(agentLog);
    ASSERT_TRUE(agent_.waitStatus().has_value());
    EXPECT_TRUE(WIFEXITED(*agent_.waitStatus()) && WEXITSTATUS(*agent_.waitStatus()) == 0) << said;
    EXPECT_EQ(said.find("index is locked"), std::string::npos) << said;
    ASSERT_TRUE(waitUntil([&] { return commitMessages().size() == 2; }, 30s)) << git(workspace_, {"log"});
    EXPECT_EQ(commitMessages(), (std::vector<std::string>{"agent edit", "zentik: start project tracking"}));
    EXPECT_FALSE(fs::exists(workspace_ / ".git/index.lock"));
}

// SIGTERM during the start: every window goes at once, the program ends once the start has made its
// checkpoint, and neither git's index lock nor the workspace's lock stays behind.
TEST_F(EditorGitStartAcceptanceTest, ASignalDuringTheFirstGitStartClosesTheWindowsAtOnceAndEndsAfterIt) {
    ASSERT_TRUE(waitUntil([&] { return !input_.windowsOfProcess(editor_.pid()).empty(); }, 30s));
    ASSERT_EQ(::kill(editor_.pid(), SIGTERM), 0);

    EXPECT_TRUE(waitUntil([&] { return input_.windowsOfProcess(editor_.pid()).empty(); }, 10s))
        << "a window stayed while the start ran";
    EXPECT_TRUE(editor_.isRunning()) << "the program ended before its Git start";
    EXPECT_TRUE(fs::exists(held_));
    fs::remove(held_);

    ASSERT_TRUE(waitUntil([&] { return !editor_.isRunning(); }, 60s)) << "the program did not end";
    ASSERT_TRUE(editor_.waitStatus().has_value());
    EXPECT_TRUE(WIFEXITED(*editor_.waitStatus()) && WEXITSTATUS(*editor_.waitStatus()) == 0)
        << "the program ended with status " << *editor_.waitStatus();
    EXPECT_EQ(commitMessages(), (std::vector<std::string>{"zentik: start project tracking"}));
    EXPECT_FALSE(fs::exists(workspace_ / ".git/index.lock"));
    EXPECT_TRUE(lockWorkspaceForWriting(workspace_, 0ms).has_value());
}

} // namespace
} // namespace zentik
