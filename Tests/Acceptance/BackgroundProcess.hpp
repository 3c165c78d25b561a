#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zentik::test_support {

// A program left running beside the test, with this process's environment and its output and error
// appended to a log file. It is always ended: by `end`, else when the value goes.
class BackgroundProcess {
  public:
    BackgroundProcess() = default;
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    ~BackgroundProcess() { end(); }

    // Starts the program; `extraFileDescriptor` is handed to it as the same number when given. False when it
    // could not be started.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& logPath, std::optional<int> extraFileDescriptor = std::nullopt) {
        end();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (extraFileDescriptor) {
            // A dup2 onto itself clears close-on-exec for the child alone.
            posix_spawn_file_actions_adddup2(&actions, *extraFileDescriptor, *extraFileDescriptor);
        }
        // Its own process group, so that a terminal's signals reach the test alone.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_t child = -1;
        const int spawned =
            posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            return false;
        }
        pid_ = child;
        status_.reset();
        return true;
    }

    pid_t pid() const { return pid_; }

    // Whether it still runs; a program that has ended is waited for here.
    bool isRunning() {
        if (pid_ <= 0) {
            return false;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            status_ = status;
            return false;
        }
        return true;
    }

    // How the last program ended (as waitpid tells), once isRunning found it ended.
    std::optional<int> waitStatus() const { return status_; }

    // SIGTERM, and SIGKILL when it has not ended after the grace time.
    void end(std::chrono::milliseconds grace = std::chrono::seconds(5)) {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + grace;
        while (isRunning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

} // namespace zentik::test_support
