/*
 * Couples a terminal engine with a child process: readOutput feeds the child's bytes to the
 * engine, and the engine's output event writes back to the child. The event handlers look at
 * child_ and notifications_ when they are called, so both may be set or replaced after
 * construction. exitReported_ belongs to the current child: start clears it and checkExit sets it.
 */
#include "DesignUI/Panels/Terminal/TerminalEmulator.hpp"

#include <string>
#include <system_error>

namespace zentik {

namespace {

// A path shown on our own screen must not carry escape sequences into it.
std::string printable(std::string_view text) {
    std::string result(text);
    for (char& byte : result) {
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
            byte = '?';
        }
    }
    return result;
}

} // namespace

TerminalEmulator::TerminalEmulator(std::optional<TerminalSize> size) : engine_(usableTerminalSize(size)) {
    TerminalEngineEvents events;
    // The handlers capture `this`, so the emulator has to stay at one address; the deleted copy
    // operations also rule out moving it.
    events.output = [this](std::string_view bytes) {
        if (child_) {
            child_->write(bytes);
        }
    };
    events.titleSet = [this](const std::string& title) {
        if (notifications_.titleSet) {
            notifications_.titleSet(title);
        }
    };
    events.directoryReported = [this](const std::string& path) {
        if (notifications_.directoryReported) {
            notifications_.directoryReported(path);
        }
    };
    engine_.setEvents(std::move(events));
}

void TerminalEmulator::setNotifications(TerminalNotifications notifications) {
    notifications_ = std::move(notifications);
}

void TerminalEmulator::start(const TerminalChildEnvironment& environment,
                             const std::filesystem::path& workingFolder) {
    if (isChildRunning()) {
        return;
    }
    // Made before child_ is replaced: if the constructor throws, the previous, ended child and its
    // exitReported_ stay as they were.
    auto child = std::make_unique<PtyChild>(PtyChildRequest{environment, workingFolder, engine_.size()});
    child_ = std::move(child);
    exitReported_ = false;
    // The failed child stays in child_, so its exit is reported through checkExit like that of a
    // shell that ran.
    if (const std::optional<ChildStartFailure>& failure = child_->startFailure()) {
        showStartFailure(*failure, environment, workingFolder);
    }
}

void TerminalEmulator::showStartFailure(const ChildStartFailure& failure,
                                        const TerminalChildEnvironment& environment,
                                        const std::filesystem::path& workingFolder) {
    const std::string reason = std::generic_category().message(failure.systemError);
    const std::string text = failure.step == ChildStartStep::enterFolder
                                 ? "cannot enter " + printable(workingFolder.native()) + ": " + reason
                                 : "cannot start " + printable(environment.shellPath) + ": " + reason;
    // Goes straight to the screen, not through the child. The carriage return puts what follows at
    // the first column, which a line feed alone does not.
    engine_.feed(text + "\r\n");
}

PtyReadOutcome TerminalEmulator::readOutput(PtyReadBudget budget) {
    if (!child_) {
        return PtyReadOutcome::childSideClosed;
    }
    return child_->read([this](std::string_view bytes) { engine_.feed(bytes); }, budget);
}

void TerminalEmulator::flushInput() {
    if (child_) {
        child_->flushWrites();
    }
}

void TerminalEmulator::checkExit() {
    if (!child_ || exitReported_) {
        return;
    }
    if (const std::optional<int> code = child_->pollExit()) {
        // Set before the handler runs, so a handler that calls checkExit again does not get a
        // second report.
        exitReported_ = true;
        if (notifications_.childExited) {
            notifications_.childExited(*code);
        }
    }
}

void TerminalEmulator::resize(TerminalSize size) {
    const TerminalSize usable = usableTerminalSize(size);
    // Compared after the limits are applied: on a 2 x 1 screen a request for 1 x 1 ends here, with
    // no resize and no notification.
    if (usable == engine_.size()) {
        return;
    }
    engine_.resize(usable);
    if (child_) {
        child_->resize(usable);
    }
    if (notifications_.sizeChanged) {
        notifications_.sizeChanged(usable);
    }
}

void TerminalEmulator::terminate() {
    if (child_) {
        child_->terminate();
    }
}

} // namespace zentik
