#pragma once

#include "DesignUI/Panels/Terminal/TerminalSize.hpp"

#include <functional>
#include <string>

namespace zentik {

// The four things a terminal tells its owner, called on the thread that pumps the terminal. Any may be left
// empty.
struct TerminalNotifications {
    std::function<void(TerminalSize size)> sizeChanged;
    std::function<void(const std::string& title)> titleSet;
    // The shell's current folder, as it reported it.
    std::function<void(const std::string& path)> directoryReported;
    // The exit status, or 128 plus the signal that ended the child; 127 when the shell could not start.
    std::function<void(int exitCode)> childExited;
};

} // namespace zentik
