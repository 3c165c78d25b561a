#include "Platform/ProcessRunner.hpp"

#include "Platform/FileDescriptor.hpp"
#include "Platform/SpawnSettings.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace zentik {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

[[noreturn]] void failLaunch(int error) {
    throw ProcessError(ProcessErrorKind::launchFailed, error);
}
[[noreturn]] void failCommunication(int error) {
    throw ProcessError(ProcessErrorKind::communicationFailed, error);
}

// Moves a new descriptor off the standard streams, which the child's are placed on.
FileDescriptor aboveStandardStreamsOrFail(FileDescriptor fd) {
    FileDescriptor moved = aboveStandardStreams(std::move(fd));
    if (!moved.isOpen()) {
        failLaunch(errno);
    }
    return moved;
}

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

// Both ends close on exec, so the child keeps only the copies placed on its standard streams.
Pipe makePipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        failLaunch(errno);
    }
    FileDescriptor readEnd(fds[0]);
    FileDescriptor writeEnd(fds[1]);
    Pipe pipe;
    pipe.readEnd = aboveStandardStreamsOrFail(std::move(readEnd));
    pipe.writeEnd = aboveStandardStreamsOrFail(std::move(writeEnd));
    return pipe;
}

void check(int error) {
    if (error != 0) {
        failLaunch(error);
    }
}

bool containsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

std::string_view variableName(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// The caller's environment without the removed and the overridden variables, then the set ones.
std::vector<std::string> childEnvironment(const ProcessRequest& request) {
    auto isReplaced = [&request](std::string_view name) {
        const bool removed = std::any_of(request.removedVariables.begin(), request.removedVariables.end(),
                                         [name](const std::string& variable) { return variable == name; });
        const bool set = std::any_of(request.setVariables.begin(), request.setVariables.end(),
                                     [name](const auto& variable) { return variable.first == name; });
        return removed || set;
    };
    std::vector<std::string> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (!isReplaced(variableName(*entry))) {
            environment.emplace_back(*entry);
        }
    }
    for (const auto& [name, value] : request.setVariables) {
        environment.push_back(name + "=" + value);
    }
    return environment;
}

// Texts are handed to the child as C strings, so an embedded NUL would silently cut an argument short.
void refuseEmbeddedNul(const ProcessRequest& request) {
    bool bad = containsNul(request.program.native()) ||
               (request.workingFolder && containsNul(request.workingFolder->native()));
    for (const std::string& argument : request.arguments) {
        bad = bad || containsNul(argument);
    }
    for (const auto& [name, value] : request.setVariables) {
        bad = bad || containsNul(name) || containsNul(value) || name.empty() ||
              name.find('=') != std::string::npos;
    }
    if (bad) {
        failLaunch(EINVAL);
    }
}

// Reads what is available; false once the writer has closed its end.
bool readAvailable(int fd, std::vector<std::uint8_t>& into) {
    const std::size_t used = into.size();
    into.resize(used + kReadChunk);
    const ssize_t count = ::read(fd, into.data() + used, kReadChunk);
    into.resize(used + (count > 0 ? static_cast<std::size_t>(count) : 0));
    if (count > 0) {
        return true;
    }
    if (count == 0) {
        return false;
    }
    if (errno == EINTR || errno == EAGAIN) {
        return true;
    }
    failCommunication(errno);
}

// Reads both pipes until each reaches its end, whichever the child writes first.
void drain(FileDescriptor& output, FileDescriptor& error, ProcessResult& result) {
    while (output.isOpen() || error.isOpen()) {
        pollfd watched[2] = {{output.get(), POLLIN, 0}, {error.get(), POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            failCommunication(errno);
        }
        if (watched[0].revents != 0 && !readAvailable(output.get(), result.standardOutput)) {
            output.close();
        }
        if (watched[1].revents != 0 && !readAvailable(error.get(), result.standardError)) {
            error.close();
        }
    }
}

std::int32_t statusOf(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    if (WIFSIGNALED(waitStatus)) {
        return 128 + WTERMSIG(waitStatus);
    }
    return 1;
}

// Waits for the child, retrying when a signal interrupts the wait.
std::int32_t waitForExit(pid_t child) {
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0) {
        if (errno != EINTR) {
            failCommunication(errno);
        }
    }
    return statusOf(waitStatus);
}

// Both cases say only what the system said.
std::string systemErrorText(ProcessErrorKind, const int& systemError) {
    return std::generic_category().message(systemError);
}

} // namespace

ProcessError::ProcessError(ProcessErrorKind kind, int systemError)
    : CaseError(kind, systemError, systemErrorText) {}

ProcessResult runProcess(const ProcessRequest& request) {
    refuseEmbeddedNul(request);
    const bool captureError = request.standardError == StandardErrorHandling::capture;
    Pipe output = makePipe();
    Pipe error = captureError ? makePipe() : Pipe{};

    SpawnFileActions actions;
    check(actions.error());
    if (request.workingFolder) {
        check(posix_spawn_file_actions_addchdir_np(actions.get(), request.workingFolder->c_str()));
    }
    check(posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    check(posix_spawn_file_actions_adddup2(actions.get(), output.writeEnd.get(), STDOUT_FILENO));
    if (captureError) {
        check(posix_spawn_file_actions_adddup2(actions.get(), error.writeEnd.get(), STDERR_FILENO));
    } else {
        check(posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0));
    }

    // A caller that ignores SIGPIPE would pass that on through exec; children expect the default.
    SpawnAttributes attributes;
    check(attributes.error());
    sigset_t none;
    sigset_t pipeSignal;
    sigemptyset(&none);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    check(posix_spawnattr_setsigmask(attributes.get(), &none));
    check(posix_spawnattr_setsigdefault(attributes.get(), &pipeSignal));
    check(posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

    std::vector<std::string> argumentTexts;
    argumentTexts.reserve(request.arguments.size() + 1);
    argumentTexts.push_back(request.program.native());
    argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> environmentTexts = childEnvironment(request);
    std::vector<char*> argv = execArgumentPointers(argumentTexts);
    std::vector<char*> envp = execArgumentPointers(environmentTexts);

    pid_t child = -1;
    check(posix_spawn(&child, request.program.c_str(), actions.get(), attributes.get(), argv.data(),
                      envp.data()));
    // Only the child may hold the write ends, so each pipe ends when the child (and its children) close it.
    output.writeEnd.close();
    error.writeEnd.close();

    ProcessResult result;
    try {
        drain(output.readEnd, error.readEnd, result);
    } catch (...) {
        // Closing our ends makes the child's next write fail, so it cannot wait for us forever.
        output.readEnd.close();
        error.readEnd.close();
        int ignored = 0;
        while (::waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
        throw;
    }
    result.status = waitForExit(child);
    return result;
}

} // namespace zentik
