#include "DesignUI/Panels/Terminal/PtyChild.hpp"

#include "DesignUI/Panels/Terminal/TerminalError.hpp"
#include "Platform/ProcessRunner.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace zentik {

namespace {

// Small enough that the screen takes a chunk in well under a millisecond, so that a read stops close to its
// time budget: scrolling output costs the screen far more than reading it costs the system.
constexpr std::size_t kReadChunk = 4 * 1024;
// The written part of the queue is dropped once it is this large, so a long paste is not copied per write.
constexpr std::size_t kWrittenPrefixKept = 1024 * 1024;

// The code reported for a child whose status the system dropped.
constexpr int kLostExitCode = 1;

// What the child sends through the status pipe when it gives up before the shell runs.
struct StartStatusRecord {
    int step;
    int systemError;
};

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
    FileDescriptor slave;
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
    setWindowSize(terminal.master.get(), size);
    return terminal;
}

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

Pipe makeStatusPipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        fail(TerminalErrorCase::statusPipeUnavailable, errno);
    }
    FileDescriptor readEnd(fds[0]);
    FileDescriptor writeEnd(fds[1]);
    return {aboveStandardStreamsOrFail(std::move(readEnd), TerminalErrorCase::statusPipeUnavailable),
            aboveStandardStreamsOrFail(std::move(writeEnd), TerminalErrorCase::statusPipeUnavailable)};
}

// Everything the child needs, made before the fork: after it the child may only make async-signal-safe
// calls, so it allocates nothing and takes no lock.
struct ChildPlan {
    std::string shellPath;
    std::string workingFolder;
    std::vector<std::string> argumentTexts;
    std::vector<std::string> environmentTexts;
    std::vector<char*> argv;
    std::vector<char*> envp;
    struct sigaction defaultAction {};
    sigset_t noSignals{};
    int highestDescriptor = 0;
};

void makePlan(ChildPlan& plan, const PtyChildRequest& request) {
    plan.shellPath = request.environment.shellPath;
    plan.workingFolder = request.workingFolder.native();
    plan.argumentTexts = {request.environment.programName};
    plan.environmentTexts = request.environment.variables;
    plan.argv = execArgumentPointers(plan.argumentTexts);
    plan.envp = execArgumentPointers(plan.environmentTexts);
    plan.defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&plan.defaultAction.sa_mask);
    sigemptyset(&plan.noSignals);
    rlimit limit{};
    const bool known = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    plan.highestDescriptor = known ? static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 1 << 20)) : 1 << 16;
}

// Closes every descriptor from `first` to `last`; the loop serves kernels without close_range.
void closeDescriptors(unsigned first, unsigned last, int highestDescriptor) {
    if (first > last || ::close_range(first, last, 0) == 0) {
        return;
    }
    const int end = std::min(static_cast<long>(last), static_cast<long>(highestDescriptor));
    for (int fd = static_cast<int>(first); fd <= end; ++fd) {
        ::close(fd);
    }
}

[[noreturn]] void reportAndExit(int statusFd, ChildStartStep step, int systemError) {
    const StartStatusRecord record{static_cast<int>(step), systemError};
    [[maybe_unused]] const ssize_t ignored = ::write(statusFd, &record, sizeof record);
    ::_exit(127);
}

// The child's side: async-signal-safe calls only.
[[noreturn]] void runChild(const ChildPlan& plan, int slaveFd, int statusFd) {
    ::setsid();
    ::ioctl(slaveFd, TIOCSCTTY, 0);
    ::dup2(slaveFd, STDIN_FILENO);
    ::dup2(slaveFd, STDOUT_FILENO);
    ::dup2(slaveFd, STDERR_FILENO);
    // Other terminals' masters, pipes and sockets of the editor must not reach the shell (a held master
    // would keep another tab's shell alive); the status pipe closes itself at exec.
    const auto status = static_cast<unsigned>(statusFd);
    closeDescriptors(STDERR_FILENO + 1, status - 1, plan.highestDescriptor);
    closeDescriptors(status + 1, ~0U, plan.highestDescriptor);
    // Blocked and ignored signals survive exec; a shell expects the defaults.
    ::sigprocmask(SIG_SETMASK, &plan.noSignals, nullptr);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        ::sigaction(signalNumber, &plan.defaultAction, nullptr);
    }
    if (::chdir(plan.workingFolder.c_str()) != 0) {
        reportAndExit(statusFd, ChildStartStep::enterFolder, errno);
    }
    ::execve(plan.shellPath.c_str(), plan.argv.data(), plan.envp.data());
    reportAndExit(statusFd, ChildStartStep::startShell, errno);
}

// Waits for the child to run the shell (the pipe closes at exec) or to report why it could not.
std::optional<ChildStartFailure> readStartStatus(int statusFd) {
    StartStatusRecord record{};
    std::size_t received = 0;
    while (received < sizeof record) {
        const ssize_t count =
            ::read(statusFd, reinterpret_cast<char*>(&record) + received, sizeof record - received);
        if (count > 0) {
            received += static_cast<std::size_t>(count);
        } else if (count == 0 || errno != EINTR) {
            break;
        }
    }
    if (received < sizeof record) {
        return std::nullopt;
    }
    const auto step = record.step == static_cast<int>(ChildStartStep::enterFolder)
                          ? ChildStartStep::enterFolder
                          : ChildStartStep::startShell;
    return ChildStartFailure{step, record.systemError};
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
    ChildPlan plan;
    makePlan(plan, request);
    PseudoTerminal terminal = openPseudoTerminal(usableTerminalSize(request.size));
    Pipe status = makeStatusPipe();

    const pid_t child = ::fork();
    if (child < 0) {
        fail(TerminalErrorCase::childNotCreated, errno);
    }
    if (child == 0) {
        runChild(plan, terminal.slave.get(), status.writeEnd.get());
    }
    pid_ = child;
    terminal.slave.close();
    status.writeEnd.close();
    master_ = std::move(terminal.master);
    // The child is not reaped before pollExit(), so its pid cannot be reused while the descriptor opens.
    // Called through syscall: Debian's glibc 2.36 declares pidfd_open without C linkage.
    exitDescriptor_ = FileDescriptor(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    startFailure_ = readStartStatus(status.readEnd.get());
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
    if (!exitCode_) {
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
