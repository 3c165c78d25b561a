/*
 * Packs screen lines into UTF-8 text with runs of like cells, keeps a bounded queue of them, and
 * unpacks them into cells at any width. ScrollbackLineWriter and ScrollbackLine::cells mirror each
 * other: the text has no cell boundaries, so the character counts in the runs are what divides it
 * again.
 */
#include "DesignUI/Panels/Terminal/TerminalScrollback.hpp"

#include "Platform/UserPerceivedCharacters.hpp"

#include <utility>

namespace zentik {

// Adds exactly one character per call, a replacement for an invalid one included, because the runs
// count characters. U+00E9, for example, becomes the bytes C3 A9.
void appendUtf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character >= 0xD800 && character < 0xE000) {
        // Surrogates are no characters; read back they would be three of them.
        appendUtf8(text, U'\uFFFD');
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x110000) {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        appendUtf8(text, U'\uFFFD');
    }
}

std::vector<TerminalCell> ScrollbackLine::cells(int columnCount) const {
    const auto wanted = static_cast<std::size_t>(columnCount > 0 ? columnCount : 0);
    std::vector<TerminalCell> result;
    result.reserve(wanted + 1);
    const std::vector<UnicodeScalar> scalars = unicodeScalars(text);
    std::size_t next = 0;
    // The width is tested between runs only, so one long run can overshoot it; the excess is cut
    // after the loop.
    for (std::size_t index = 0; index < runs.size() && result.size() < wanted; ++index) {
        const Run& run = runs[index];
        // A run stores no end: it reaches to the next run's first column, and the last one to the
        // line's column count.
        const std::uint16_t end = index + 1 < runs.size() ? runs[index + 1].firstColumn : columns;
        for (std::uint16_t column = run.firstColumn; column < end; column += run.cellWidth) {
            TerminalCell cell{{}, run.cellWidth, run.style};
            for (int character = 0; character < run.charactersPerCell && next < scalars.size(); ++character) {
                cell.text += scalars[next++].bytes;
            }
            result.push_back(std::move(cell));
            // A wide character fills two entries, the second with width 0, so that indexes in the
            // result stay equal to columns.
            if (run.cellWidth == 2) {
                result.push_back(TerminalCell{{}, 0, run.style});
            }
        }
    }
    // A wide character cut at the last column leaves only its first half, drawn as a blank.
    if (result.size() > wanted) {
        result.resize(wanted);
    }
    // Only a cut can leave a width of 2 at the end. Two wide characters cut to 3 columns give
    // wide, half, blank.
    if (!result.empty() && result.back().width == 2) {
        result.back() = TerminalCell{{}, 1, result.back().style};
    }
    result.resize(wanted);
    return result;
}

void ScrollbackLineWriter::addCell(std::u32string_view characters, int width,
                                   const TerminalCellStyle& style) {
    const std::uint8_t cellWidth = width == 2 ? 2 : 1;
    const auto count = static_cast<std::uint8_t>(characters.size());
    // Two plain letters and then a wide character in the same style make two runs, starting at
    // columns 0 and 2, and a line of 4 columns.
    if (line_.runs.empty() || line_.runs.back().cellWidth != cellWidth ||
        line_.runs.back().charactersPerCell != count || !(line_.runs.back().style == style)) {
        line_.runs.push_back({line_.columns, cellWidth, count, style});
    }
    for (const char32_t character : characters) {
        appendUtf8(line_.text, character);
    }
    line_.columns = static_cast<std::uint16_t>(line_.columns + cellWidth);
}

void TerminalScrollback::push(ScrollbackLine line) {
    // Without this return, an empty queue would equal a capacity of 0 and pop_front would run on
    // an empty deque, which is undefined.
    if (capacity_ == 0) {
        return;
    }
    if (lines_.size() == capacity_) {
        lines_.pop_front();
    }
    lines_.push_back(std::move(line));
}

std::optional<ScrollbackLine> TerminalScrollback::popNewest() {
    if (lines_.empty()) {
        return std::nullopt;
    }
    ScrollbackLine line = std::move(lines_.back());
    lines_.pop_back();
    return line;
}

} // namespace zentik
