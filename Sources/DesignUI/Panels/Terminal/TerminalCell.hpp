#pragma once

#include <cstdint>
#include <string>

namespace zentik {

struct TerminalColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const TerminalColor&) const = default;
};

// The colours of text and screen that no program has changed.
inline constexpr TerminalColor terminalDefaultForeground{219, 219, 219};
inline constexpr TerminalColor terminalDefaultBackground{28, 28, 28};

enum class TerminalUnderline : std::uint8_t { none, single, doubled, curly };

// How a cell is drawn. Colours are resolved to RGB (palette and defaults applied); `reverse` is left to the
// painter, which swaps the two colours.
struct TerminalCellStyle {
    TerminalColor foreground = terminalDefaultForeground;
    TerminalColor background = terminalDefaultBackground;
    bool bold = false;
    bool italic = false;
    bool blink = false;
    bool reverse = false;
    bool strike = false;
    TerminalUnderline underline = TerminalUnderline::none;

    bool operator==(const TerminalCellStyle&) const = default;
};

// One column of a line. A wide character's cell has width 2 and the column after it is a cell of width 0
// with no text, which the painter skips; a blank cell has no text and width 1.
struct TerminalCell {
    // The cell's character with any combining marks, as UTF-8.
    std::string text;
    int width = 1;
    TerminalCellStyle style;

    bool operator==(const TerminalCell&) const = default;
};

} // namespace zentik
