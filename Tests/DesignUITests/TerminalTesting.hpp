#pragma once

#include "DesignUI/Panels/Terminal/TerminalEmulator.hpp"
#include "Support/TemporaryFolder.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace zentik::test_support {

inline constexpr std::chrono::seconds terminalWait{10};

// Runs the terminal's loop as the view's event loop would, until `done` holds or `timeout` passes; every
// wait is bounded, so a shell that never answers fails the test instead of hanging it.
inline bool pumpTerminalUntil(TerminalEmulator& terminal, const std::function<bool()>& done,
                              std::chrono::milliseconds timeout = terminalWait) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        const PtyChild* child = terminal.child();
        pollfd watched[2] = {{-1, 0, 0}, {-1, POLLIN, 0}};
        if (child != nullptr && child->master().isOpen()) {
            watched[0] = {child->master().get(),
                          static_cast<short>(POLLIN | (terminal.hasPendingInput() ? POLLOUT : 0)), 0};
        }
        if (child != nullptr && child->exitDescriptor().isOpen() && !child->exitCode()) {
            watched[1].fd = child->exitDescriptor().get();
        }
        ::poll(watched, 2, 20);
        if (watched[0].revents & POLLIN) {
            terminal.readOutput();
        }
        if (watched[0].revents & POLLOUT) {
            terminal.flushInput();
        }
        terminal.checkExit();
    }
    return true;
}

// Pumps until the child has ended and everything it wrote is on the screen; its exit code, none on time-out.
inline std::optional<int> runTerminalToExit(TerminalEmulator& terminal,
                                            std::chrono::milliseconds timeout = terminalWait) {
    std::optional<int> exitCode;
    terminal.setNotifications({.childExited = [&exitCode](int code) { exitCode = code; }});
    bool outputClosed = false;
    pumpTerminalUntil(
        terminal,
        [&] {
            outputClosed = outputClosed || terminal.readOutput() == PtyReadOutcome::childSideClosed;
            return exitCode.has_value() && outputClosed;
        },
        timeout);
    terminal.setNotifications({});
    return outputClosed ? exitCode : std::nullopt;
}

// The screen's rows, one line each.
inline std::string screenText(const TerminalEngine& engine) {
    std::string text;
    for (int row = 0; row < engine.size().rows; ++row) {
        text += engine.lineText(row) + "\n";
    }
    return text;
}

// A row that shows `line`, alone or after the shell's prompt ("# ", "$ "): text typed before the shell was
// ready is echoed first, and the prompt then stands before the command's output.
inline bool screenHasLine(const TerminalEngine& engine, std::string_view line) {
    for (int row = 0; row < engine.size().rows; ++row) {
        const std::string text = engine.lineText(row);
        const bool afterPrompt = text.size() == line.size() + 2 && text.ends_with(line) &&
                                 (text.starts_with("# ") || text.starts_with("$ "));
        if (text == line || afterPrompt) {
            return true;
        }
    }
    return false;
}

// Types the text and Return, as a person at the keyboard would.
inline void typeLine(TerminalEngine& engine, std::string_view text) {
    for (const char character : text) {
        engine.sendCharacter(static_cast<unsigned char>(character));
    }
    engine.sendKey(TerminalKey::enter);
}

// A shell script standing in for the user's shell.
inline std::filesystem::path writeShellScript(const std::filesystem::path& path, const std::string& body) {
    writeTextFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
}

// The child environment a terminal makes from the test's own environment now.
inline TerminalChildEnvironment editorChildEnvironment() {
    return makeTerminalChildEnvironment(currentEnvironment(), TerminalSystemQueries::ofSystem());
}

} // namespace zentik::test_support
