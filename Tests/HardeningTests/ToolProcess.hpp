#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

extern char** environ;

namespace zentik::test_support {

// Starts the built tool with the arguments and the file actions given (redirections, working folder);
// -1 when it could not be started.
inline pid_t spawnTool(const std::vector<std::string>& arguments, const posix_spawn_file_actions_t& actions) {
    std::vector<std::string> words{ZENTIK_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, ZENTIK_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    return pid;
}

} // namespace zentik::test_support
