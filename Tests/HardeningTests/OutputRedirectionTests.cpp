/*
 * Runs the built tool as a child process with its standard output appended to a log, and asks it
 * to export to a link that leads to that same log. The helper returns the exit code and the error
 * text; the test compares these and then checks that the log is still the same, untouched file.
 */
#include "DuzaziDurOred/ZentikWorkspaceService.hpp"
#include "Support/GitSandbox.hpp"
#include "ToolProcess.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zentik::test_support {
namespace {

namespace fs = std::filesystem;
using test_support::GitSandbox;
using test_support::readBytes;
using test_support::writeTextFile;

struct RedirectedRun {
    // Stays -1 when the tool could not be started or waited for, or did not exit normally, so it
    // cannot pass for a real exit code.
    int exitCode = -1;
    std::string standardError;
};

// Runs the built tool as `zentik <arguments> >> appendedOutput 2> errorFile` would.
RedirectedRun runAppendingOutput(const std::vector<std::string>& arguments, const fs::path& folder,
                                 const fs::path& appendedOutput) {
    const fs::path errorFile = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // There is no O_CREAT, so the log must exist before the run.
    posix_spawn_file_actions_addopen(&actions, 1, appendedOutput.c_str(), O_WRONLY | O_APPEND, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so both files are opened before the child
    // changes its folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const pid_t pid = spawnTool(arguments, actions);
    posix_spawn_file_actions_destroy(&actions);
    RedirectedRun run;
    int status = 0;
    // Waiting for the child first means its error file is complete when it is read below.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.standardError = readBytes(errorFile);
    return run;
}

// `zentik export … --out /dev/stdout >> build.log` would resolve the link to build.log and rename the image
// over it, losing the earlier lines; the link is refused and the log keeps what it held.
TEST(OutputRedirection, TheCallersOwnOutputFileIsNeverReplaced) {
    GitSandbox sandbox;
    const fs::path root = ZentikWorkspaceService().createProject("Deck", sandbox.path()).workspace.rootURL;
    const fs::path log = sandbox.path() / "build.log";
    struct Row {
        std::string link;
        std::string target; // as the tool reads the link
    };
    for (const auto& [link, target] :
         {Row{"/dev/stdout", "/proc/self/fd/1"}, Row{"/proc/self/fd/1", log.native()}}) {
        SCOPED_TRACE(link);
        writeTextFile(log, "earlier\n");
        struct stat before {};
        ASSERT_EQ(::stat(log.c_str(), &before), 0);

        const RedirectedRun run = runAppendingOutput(
            {"export", "--document", "deck.zentik", "--format", "svg", "--out", link}, root, log);

        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.standardError,
                  "Output path is a symbolic link: " + link + " -> " + target + ". Nothing was written.\n");
        EXPECT_EQ(readBytes(log), "earlier\n");
        struct stat after {};
        ASSERT_EQ(::stat(log.c_str(), &after), 0);
        // A rename over the log would give it another inode even if the content matched; the
        // modification time also shows a rewrite in place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
}

} // namespace
} // namespace zentik::test_support
