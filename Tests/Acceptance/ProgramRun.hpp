/*
 * Starts a program, waits for it to end and hands back its exit code with what it printed. The
 * child's descriptors 1 and 2 are opened onto files, which are read only after the wait, when they
 * are complete. A failed start or an end by a signal fails the calling test through EXPECT, yet an
 * outcome is still returned.
 */
#pragma once

#include "Support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace zentik::test_support {

struct ProgramOutcome {
    std::string standardOutput;
    std::string standardError;
    // Stays -1 when the program never started or was ended by a signal; an exit status read by
    // waitpid lies between 0 and 255.
    int exitCode = -1;
};

// Runs a program in `folder` with this process's environment, its output and error collected through files in
// `scratch` so that nothing it prints can fill a pipe. Given `outputPath`, the output goes there instead and
// is not collected.
inline ProgramOutcome runProgram(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::filesystem::path& folder, const std::filesystem::path& scratch,
                                 const std::filesystem::path& outputPath = {}) {
    const std::filesystem::path output = outputPath.empty() ? scratch / "stdout" : outputPath;
    const std::filesystem::path error = scratch / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order added: both files are opened before the
    // change of folder, so relative paths to them count from this process's folder.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // By reference, since argv points into these strings: `words` must not change or go before the
    // spawn.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    ProgramOutcome outcome;
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0) << "cannot start " << program;
    if (spawned != 0) {
        return outcome;
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (outputPath.empty()) {
        outcome.standardOutput = test_support::readBytes(output);
    }
    outcome.standardError = test_support::readBytes(error);
    return outcome;
}

} // namespace zentik::test_support
