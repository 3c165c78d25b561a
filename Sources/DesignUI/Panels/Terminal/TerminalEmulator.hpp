#pragma once

#include "DesignUI/Panels/Terminal/PtyChild.hpp"
#include "DesignUI/Panels/Terminal/TerminalEngine.hpp"
#include "DesignUI/Panels/Terminal/TerminalNotifications.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace zentik {

// A terminal screen with the shell that runs in it: what the terminal view draws and types into. The owner's
// event loop pumps it: readOutput() when child()->master() is readable, flushInput() when it is writable and
// hasPendingInput(), checkExit() when child()->exitDescriptor() is readable (or on a timer without one).
// Replies the screen gives to the program's queries and everything typed go to the child's input.
class TerminalEmulator {
  public:
    // Without a size (the view is not laid out yet) the screen starts at 80 x 24.
    explicit TerminalEmulator(std::optional<TerminalSize> size = std::nullopt);
    TerminalEmulator(const TerminalEmulator&) = delete;
    TerminalEmulator& operator=(const TerminalEmulator&) = delete;

    void setNotifications(TerminalNotifications notifications);

    // The screen, for painting and typing. Its events are wired to the child and the notifications here;
    // replacing them with setEvents() cuts the child off from what is typed.
    TerminalEngine& engine() noexcept { return engine_; }
    const TerminalEngine& engine() const noexcept { return engine_; }

    // Starts the shell on a terminal of the screen's size, in `workingFolder`; does nothing while a child
    // runs. Throws TerminalError when no child could be made. A folder that cannot be entered or a shell that
    // cannot run starts nothing: the screen says why ("cannot enter <path>: <reason>", "cannot start <path>:
    // <reason>") and the child exits with 127.
    void start(const TerminalChildEnvironment& environment, const std::filesystem::path& workingFolder);
    // The current child, running or ended; none before the first start and after takeChild().
    const PtyChild* child() const noexcept { return child_.get(); }
    bool isChildRunning() const noexcept { return child_ && !child_->exitCode(); }

    // Feeds what the child wrote to the screen, within the read budget.
    PtyReadOutcome readOutput(PtyReadBudget budget = {});
    bool hasPendingInput() const noexcept { return child_ && child_->hasPendingWrites(); }
    void flushInput();
    // Reaps an ended child and reports its exit once.
    void checkExit();

    // Screen and child terminal together, never below 2 x 1; reports a changed size.
    void resize(TerminalSize size);
    // See TerminalEngine::paste.
    void paste(std::string_view text) { engine_.paste(text); }

    // Closes the terminal and sends the child SIGTERM; it stays watched until reaped.
    void terminate();
    // Hands the child over (to be reaped elsewhere after the view is gone).
    std::unique_ptr<PtyChild> takeChild() noexcept { return std::move(child_); }

  private:
    void showStartFailure(const ChildStartFailure& failure, const TerminalChildEnvironment& environment,
                          const std::filesystem::path& workingFolder);

    TerminalEngine engine_;
    TerminalNotifications notifications_;
    std::unique_ptr<PtyChild> child_;
    bool exitReported_ = false;
};

} // namespace zentik
