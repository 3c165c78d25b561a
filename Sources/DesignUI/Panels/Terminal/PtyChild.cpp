#include "DesignUI/Panels/Terminal/PtyChild.hpp"

#include "DesignUI/Panels/Terminal/TerminalError.hpp"
#include "Platform/ProcessRunner.hpp"
#include "Platform/SpawnSettings.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// Small enough that the screen takes a chunk in well under a millisecond, so that a read stops close to its
// time budget: scrolling output costs the screen far more than reading it costs the system.
constexpr std::size_t kReadChunk = 4 * 1024;
// The written part of the queue is dropped once it is this large, so a long paste is not copied per write.
constexpr std::size_t kWrittenPrefixKept = 1024 * 1024;

// The code reported for a child whose status the system dropped.
constexpr int kLostExitCode = 1;
// The code a shell reports when it could not be started, which is what a shell that could not run a command
// reports too.
constexpr int kStartFailedExitCode = 127;

[[noreturn]] void fail(TerminalErrorCase errorCase, int systemError) {
    throw TerminalError(errorCase, systemError);
}

bool holdsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

void refuseNulBytes(const PtyChildRequest& request) {
    const TerminalChildEnvironment& environment = request.environment;
    const bool anyNul = holdsNul(environment.shellPath) || holdsNul(environment.programName) ||
                        holdsNul(request.workingFolder.native()) ||
                        std::any_of(environment.variables.begin(), environment.variables.end(), holdsNul);
    if (anyNul) {
        fail(TerminalErrorCase::unusableStartText, EINVAL);
    }
}

FileDescriptor aboveStandardStreamsOrFail(FileDescriptor fd, TerminalErrorCase errorCase) {
    if (!fd.isOpen()) {
        fail(errorCase, errno);
    }
    FileDescriptor moved = aboveStandardStreams(std::move(fd));
    if (!moved.isOpen()) {
        fail(errorCase, errno);
    }
    return moved;
}

struct PseudoTerminal {
    FileDescriptor master;
    // Opened here only to show that the child can open it: the child opens it by this name to make it its
    // controlling terminal.
    FileDescriptor slave;
    std::string slaveName;
};

void setWindowSize(int fd, TerminalSize size) {
    winsize window{};
    window.ws_row = static_cast<unsigned short>(size.rows);
    window.ws_col = static_cast<unsigned short>(size.columns);
    ::ioctl(fd, TIOCSWINSZ, &window);
}

PseudoTerminal openPseudoTerminal(TerminalSize size) {
    constexpr auto unavailable = TerminalErrorCase::pseudoTerminalUnavailable;
    PseudoTerminal terminal;
    terminal.master = aboveStandardStreamsOrFail(
        FileDescriptor(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), unavailable);
    char slaveName[128];
    if (::grantpt(terminal.master.get()) != 0 || ::unlockpt(terminal.master.get()) != 0 ||
        ::ptsname_r(terminal.master.get(), slaveName, sizeof slaveName) != 0) {
        fail(unavailable, errno);
    }
    const int flags = ::fcntl(terminal.master.get(), F_GETFL);
    if (flags < 0 || ::fcntl(terminal.master.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
        fail(unavailable, errno);
    }
    terminal.slave = aboveStandardStreamsOrFail(
        FileDescriptor(::open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC)), unavailable);
    terminal.slaveName = slaveName;
    setWindowSize(terminal.master.get(), size);
    return terminal;
}

void checkSetUp(int error) {
    if (error != 0) {
        fail(TerminalErrorCase::childNotCreated, error);
    }
}

// The shell's standard streams on the terminal, which it opens as the leader of a new session and so takes
// as its controlling terminal; nothing else of the editor's descriptors, and the working folder.
void planChildFiles(SpawnFileActions& actions, const PseudoTerminal& terminal, const std::string& folder) {
    checkSetUp(actions.error());
    checkSetUp(
        posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, terminal.slaveName.c_str(), O_RDWR, 0));
    checkSetUp(posix_spawn_file_actions_adddup2(actions.get(), STDIN_FILENO, STDOUT_FILENO));
    checkSetUp(posix_spawn_file_actions_adddup2(actions.get(), STDIN_FILENO, STDERR_FILENO));
    // Other terminals' masters, pipes and sockets of the editor must not reach the shell (a held master
    // would keep another tab's shell alive).
    checkSetUp(posix_spawn_file_actions_addclosefrom_np(actions.get(), STDERR_FILENO + 1));
    checkSetUp(posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str()));
}

// A session of its own, no blocked signals and every signal at its default: ignored signals survive exec,
// and a shell expects the defaults.
void planChildAttributes(SpawnAttributes& attributes) {
    checkSetUp(attributes.error());
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    checkSetUp(posix_spawnattr_setsigmask(attributes.get(), &none));
    checkSetUp(posix_spawnattr_setsigdefault(attributes.get(), &all));
    checkSetUp(posix_spawnattr_setflags(attributes.get(),
                                        POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
}

// posix_spawn reports why the child could not run the shell but not at which step: a folder that cannot be
// entered now is taken as the step that failed, with its own reason.
ChildStartFailure startFailureOf(int spawnError, const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return {ChildStartStep::enterFolder, errno};
    }
    if (!S_ISDIR(status.st_mode)) {
        return {ChildStartStep::enterFolder, ENOTDIR};
    }
    if (::access(folder.c_str(), X_OK) != 0) {
        return {ChildStartStep::enterFolder, errno};
    }
    return {ChildStartStep::startShell, spawnError};
}

int exitCodeOf(const siginfo_t& info) {
    return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

int exitCodeOfStatus(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

} // namespace

PtyChild::PtyChild(const PtyChildRequest& request) : readBuffer_(kReadChunk) {
    refuseNulBytes(request);
    std::vector<std::string> argumentTexts{request.environment.programName};
    std::vector<std::string> environmentTexts = request.environment.variables;
    const std::vector<char*> argv = execArgumentPointers(argumentTexts);
    const std::vector<char*> envp = execArgumentPointers(environmentTexts);
    PseudoTerminal terminal = openPseudoTerminal(usableTerminalSize(request.size));
    SpawnFileActions actions;
    planChildFiles(actions, terminal, request.workingFolder.native());
    SpawnAttributes attributes;
    planChildAttributes(attributes);

    // Spawned, not forked: a fork of the editor would copy its page tables only for the child to exec.
    pid_t child = -1;
    const int error = posix_spawn(&child, request.environment.shellPath.c_str(), actions.get(),
                                  attributes.get(), argv.data(), envp.data());
    if (error == EAGAIN) {
        fail(TerminalErrorCase::childNotCreated, error);
    }
    // Once the editor's copy closes, only the child holds the terminal's other side.
    terminal.slave.close();
    master_ = std::move(terminal.master);
    if (error != 0) {
        // No process ran; the terminal shows why and reports the exit of a shell that could not start.
        startFailure_ = startFailureOf(error, request.workingFolder.native());
        exitCode_ = kStartFailedExitCode;
        return;
    }
    pid_ = child;
    // The child is not reaped before pollExit(), so its pid cannot be reused while the descriptor opens.
    // Called through syscall: Debian's glibc 2.36 declares pidfd_open without C linkage.
    exitDescriptor_ = FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
}

PtyChild::~PtyChild() {
    if (!exitCode_) {
        terminate();
        pollExit();
    }
}

PtyReadOutcome PtyChild::read(const std::function<void(std::string_view)>& sink, PtyReadBudget budget) {
    if (!master_.isOpen()) {
        return PtyReadOutcome::childSideClosed;
    }
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (;;) {
        if (!budget.waitForTransfer && !holdsOutput()) {
            return total > 0 ? PtyReadOutcome::budgetSpent : PtyReadOutcome::bufferEmpty;
        }
        const ssize_t count = ::read(master_.get(), readBuffer_.data(), readBuffer_.size());
        if (count > 0) {
            sink(std::string_view(readBuffer_.data(), static_cast<std::size_t>(count)));
            total += static_cast<std::size_t>(count);
            if (total >= budget.bytes || std::chrono::steady_clock::now() - start >= budget.time) {
                return PtyReadOutcome::budgetSpent;
            }
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            return PtyReadOutcome::drained;
        } else {
            // 0 or EIO: no process holds the terminal's other side any longer.
            return PtyReadOutcome::childSideClosed;
        }
    }
}

// The size of the buffer comes without the wait that read and poll make for a transfer under way.
bool PtyChild::holdsOutput() const {
    int held = 0;
    // Unknown counts as held: reading then behaves as it would without asking.
    return ::ioctl(master_.get(), FIONREAD, &held) != 0 || held > 0;
}

void PtyChild::write(std::string_view bytes) {
    if (!master_.isOpen() || bytes.empty()) {
        return;
    }
    pendingWrites_.append(bytes);
    flushWrites();
}

void PtyChild::flushWrites() {
    while (master_.isOpen() && hasPendingWrites()) {
        const ssize_t count = ::write(master_.get(), pendingWrites_.data() + pendingWriteOffset_,
                                      pendingWrites_.size() - pendingWriteOffset_);
        if (count > 0) {
            pendingWriteOffset_ += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && errno == EAGAIN) {
            break;
        } else {
            // The child side is gone: nobody will read the rest.
            pendingWriteOffset_ = pendingWrites_.size();
        }
    }
    if (!hasPendingWrites()) {
        pendingWrites_.clear();
        pendingWriteOffset_ = 0;
    } else if (pendingWriteOffset_ >= kWrittenPrefixKept) {
        pendingWrites_.erase(0, pendingWriteOffset_);
        pendingWriteOffset_ = 0;
    }
}

void PtyChild::resize(TerminalSize size) {
    if (master_.isOpen()) {
        setWindowSize(master_.get(), usableTerminalSize(size));
    }
}

void PtyChild::terminate() {
    master_.close();
    pendingWrites_.clear();
    pendingWriteOffset_ = 0;
    // Not yet reaped, so the pid is still this child's (running or a zombie) and cannot name another process.
    if (!exitCode_ && pid_ > 0) {
        ::kill(pid_, SIGTERM);
    }
}

std::optional<int> PtyChild::pollExit() {
    if (exitCode_ || pid_ <= 0) {
        return exitCode_;
    }
    if (exitDescriptor_.isOpen()) {
        siginfo_t info{};
        if (::waitid(P_PIDFD, static_cast<id_t>(exitDescriptor_.get()), &info, WEXITED | WNOHANG) == 0) {
            if (info.si_pid != 0) {
                exitCode_ = exitCodeOf(info);
            }
            return exitCode_;
        }
    } else {
        int waitStatus = 0;
        if (const pid_t reaped = ::waitpid(pid_, &waitStatus, WNOHANG); reaped != -1) {
            if (reaped == pid_) {
                exitCode_ = exitCodeOfStatus(waitStatus);
            }
            return exitCode_;
        }
    }
    // The system reaped the child itself (SIGCHLD ignored in the editor), so its status is lost; it has
    // ended all the same, and watching it longer would never end.
    if (errno == ECHILD) {
        exitCode_ = kLostExitCode;
    }
    return exitCode_;
}

} // namespace zentik
