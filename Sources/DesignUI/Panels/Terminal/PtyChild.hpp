#pragma once

#include "DesignUI/Panels/Terminal/TerminalChildEnvironment.hpp"
#include "DesignUI/Panels/Terminal/TerminalSize.hpp"
#include "Platform/FileDescriptor.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace zentik {

struct PtyChildRequest {
    TerminalChildEnvironment environment;
    std::filesystem::path workingFolder;
    TerminalSize size;
};

// The step at which a started child gave up before the shell ran.
enum class ChildStartStep { enterFolder, startShell };

struct ChildStartFailure {
    ChildStartStep step = ChildStartStep::startShell;
    int systemError = 0;

    bool operator==(const ChildStartFailure&) const = default;
};

// How much one read call may take before it returns, so that the caller's event loop stays responsive.
struct PtyReadBudget {
    std::chrono::nanoseconds time = std::chrono::milliseconds(8);
    std::size_t bytes = 1024 * 1024;
    // Whether a read may wait for output the system has not yet moved into the terminal's input buffer.
    // Linux moves it on a kernel worker, and a read or poll of the empty buffer waits for that worker: tens
    // of milliseconds on a busy machine. Without waiting, reading stops when the buffer is empty.
    bool waitForTransfer = true;
};

enum class PtyReadOutcome {
    drained,         // nothing more to read for now
    budgetSpent,     // more may be waiting: read again on the next turn of the loop
    childSideClosed, // every process holding the terminal has closed it; nothing more will come
    bufferEmpty, // without waiting for transfer, nothing was there: more may be on its way, look again soon
};

// A login shell on a new pseudo-terminal. Never blocks: reads take what is there within a budget, writes
// wait in a queue while the child does not read, and the child's exit is seen through its process file
// descriptor (or polled). Only this child is ever waited for, never other children of the editor.
// Used on one thread; the owner watches master() for reading (and for writing while hasPendingWrites())
// and exitDescriptor() for the exit.
class PtyChild {
  public:
    // Starts the shell, waiting only until the child has run it or given up (the moment of its exec).
    // Throws TerminalError when no process could be made; when the folder cannot be entered or the shell
    // cannot run, no process runs (pid() is -1), exitCode() is 127 at once and startFailure() says why.
    explicit PtyChild(const PtyChildRequest& request);
    // Closes the terminal and sends SIGTERM when the child still runs; a child not reaped by then stays a
    // zombie until the editor ends, so owners keep the PtyChild until exitCode() has a value.
    ~PtyChild();
    PtyChild(const PtyChild&) = delete;
    PtyChild& operator=(const PtyChild&) = delete;

    pid_t pid() const noexcept { return pid_; }
    // The editor's side of the terminal: non-blocking, close-on-exec; closed after terminate().
    const FileDescriptor& master() const noexcept { return master_; }
    // Readable once the child has ended (and ever after: stop watching once pollExit() gave a code); not
    // open where the system has no process file descriptors, and then pollExit() is called on a timer.
    const FileDescriptor& exitDescriptor() const noexcept { return exitDescriptor_; }
    // Why the child ended before running the shell, if it did.
    const std::optional<ChildStartFailure>& startFailure() const noexcept { return startFailure_; }

    // Hands what the child wrote to `sink`, in chunks, until nothing is waiting or the budget is spent.
    // Without waiting for transfer, a read that took something and then found the buffer empty reports
    // budgetSpent.
    PtyReadOutcome read(const std::function<void(std::string_view)>& sink, PtyReadBudget budget = {});

    // Queues bytes for the child's input and writes as much as the terminal takes now; never blocks.
    // Bytes written after the terminal closed are dropped.
    void write(std::string_view bytes);
    // Writes more of the queue; call when master() is writable.
    void flushWrites();
    bool hasPendingWrites() const noexcept { return pendingWriteOffset_ < pendingWrites_.size(); }

    // The terminal's size as the child sees it (the kernel signals the foreground job).
    void resize(TerminalSize size);

    // Closes the terminal and sends SIGTERM. The child stays watched until pollExit() reaps it.
    void terminate();

    // Reaps the child when it has ended: its exit status, or 128 plus the signal that ended it. Keeps
    // returning that code afterwards; none while the child runs.
    std::optional<int> pollExit();
    const std::optional<int>& exitCode() const noexcept { return exitCode_; }

  private:
    // Whether the terminal's input buffer holds output, asked without waiting for output still in transfer.
    bool holdsOutput() const;

    pid_t pid_ = -1;
    FileDescriptor master_;
    FileDescriptor exitDescriptor_;
    std::optional<ChildStartFailure> startFailure_;
    std::optional<int> exitCode_;
    std::vector<char> readBuffer_;
    std::string pendingWrites_;
    std::size_t pendingWriteOffset_ = 0;
};

} // namespace zentik
