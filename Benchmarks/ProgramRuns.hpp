#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/ZentikProjectCodec.hpp"
#include "Platform/ProcessRunner.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace zentik::bench {

// What the whole-process benchmarks share: scratch folders, project files and runs of programs.

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A fresh folder below the system's temporary folder, removed with everything in it with the object.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zentik-bench-" + name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder for " + name);
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The document as a project file, written as the tool writes it.
inline void writeProjectFile(const std::filesystem::path& file, const DesignDocument& document) {
    ZentikProject project;
    project.schemaVersion = "0.1";
    project.metadata.title = "Benchmark";
    project.metadata.appVersion = "0.1";
    project.document = document;
    ZentikProjectCodec{}.write(project, file);
}

// Runs a program to its end in `folder`; its error output is only read when it fails.
inline void runProgramChecked(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                              const std::filesystem::path& folder) {
    ProcessRequest request;
    request.program = program;
    request.arguments = arguments;
    request.workingFolder = folder;
    const ProcessResult result = runProcess(request);
    if (result.status != 0) {
        throw std::runtime_error(program.filename().string() + " exited with " +
                                 std::to_string(result.status) + ": " +
                                 std::string(result.standardError.begin(), result.standardError.end()));
    }
}

struct MeasuredRun {
    int status = 0;
    std::size_t peakBytes = 0;
};

// Runs the program with its output discarded and returns the kernel's account of its peak resident set.
inline MeasuredRun runMeasured(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failure = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child) {
        throw std::runtime_error("cannot wait for " + arguments.front());
    }
    return MeasuredRun{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                       static_cast<std::size_t>(usage.ru_maxrss) * 1024};
}

} // namespace zentik::bench
