#pragma once

#include <optional>

namespace zentik {

// A terminal's size in character cells.
struct TerminalSize {
    int columns = 80;
    int rows = 24;

    bool operator==(const TerminalSize&) const = default;
};

// The smallest screen the emulator and full-screen programs accept.
inline constexpr TerminalSize minimumTerminalSize{2, 1};
// The largest screen kept: the emulator holds every cell of the screen in memory, and a window is never
// this large.
inline constexpr TerminalSize maximumTerminalSize{1000, 1000};
// The size used before the view has been laid out and knows its own.
inline constexpr TerminalSize unlaidTerminalSize{80, 24};

// The size brought within the minimum and the maximum in each direction; none (the view is not laid out yet)
// gives 80 x 24.
TerminalSize usableTerminalSize(std::optional<TerminalSize> size);

} // namespace zentik
