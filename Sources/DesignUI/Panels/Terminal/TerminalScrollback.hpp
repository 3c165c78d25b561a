#pragma once

#include "DesignUI/Panels/Terminal/TerminalCell.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// A line that scrolled off the top of the screen, kept compactly: the characters of its cells as UTF-8 and
// one run per stretch of cells that share style, width and character count. Blank cells at the end are not
// kept.
struct ScrollbackLine {
    struct Run {
        std::uint16_t firstColumn = 0;
        std::uint8_t cellWidth = 1;
        // Characters per cell: 0 for blank cells, more than 1 with combining marks.
        std::uint8_t charactersPerCell = 1;
        TerminalCellStyle style;
    };

    std::string text;
    std::vector<Run> runs;
    // Columns covered by the runs.
    std::uint16_t columns = 0;

    // The line's cells over `columns` columns: cut there, or filled with blank cells.
    std::vector<TerminalCell> cells(int columns) const;
};

// Builds a ScrollbackLine from its cells, left to right.
class ScrollbackLineWriter {
  public:
    // `characters` is empty for a blank cell; `width` is 2 for a wide character (its second column is not
    // added).
    void addCell(std::u32string_view characters, int width, const TerminalCellStyle& style);
    ScrollbackLine finish() { return std::move(line_); }

  private:
    ScrollbackLine line_;
};

// The newest lines that left the screen, up to a fixed count; the oldest go first.
class TerminalScrollback {
  public:
    static constexpr std::size_t defaultCapacity = 10'000;

    explicit TerminalScrollback(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}

    void push(ScrollbackLine line);
    // Takes back the newest line (the screen grew taller); none when empty.
    std::optional<ScrollbackLine> popNewest();

    std::size_t size() const noexcept { return lines_.size(); }
    std::size_t capacity() const noexcept { return capacity_; }
    // 0 is the oldest line kept, size() - 1 the newest.
    const ScrollbackLine& line(std::size_t index) const { return lines_[index]; }

  private:
    std::size_t capacity_;
    std::deque<ScrollbackLine> lines_;
};

// UTF-8 of one character. Used for cells, whose characters come from the emulator as code points.
void appendUtf8(std::string& text, char32_t character);

} // namespace zentik
