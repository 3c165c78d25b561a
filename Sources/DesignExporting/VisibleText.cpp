#include "DesignExporting/VisibleText.hpp"

#include <glib.h>

#include <cmath>

namespace zentik {

namespace {

constexpr double narrowestCharacter = 0.2; // in font sizes
constexpr double shortestLine = 1.0;       // in font sizes

// A count from a length, at most largestVisibleText; NaN and negative lengths count 0.
std::size_t boundedCount(double count) noexcept {
    if (!(count > 0)) {
        return 0;
    }
    return count < double(largestVisibleText) ? static_cast<std::size_t>(std::ceil(count))
                                              : largestVisibleText;
}

bool isLineBreak(GUnicodeBreakType type) noexcept {
    return type == G_UNICODE_BREAK_MANDATORY || type == G_UNICODE_BREAK_CARRIAGE_RETURN ||
           type == G_UNICODE_BREAK_LINE_FEED || type == G_UNICODE_BREAK_NEXT_LINE;
}

// Classes between which line breaking never breaks: letters, digits, marks and glue.
bool continuesWord(GUnicodeBreakType type) noexcept {
    switch (type) {
    case G_UNICODE_BREAK_ALPHABETIC:
    case G_UNICODE_BREAK_HEBREW_LETTER:
    case G_UNICODE_BREAK_AMBIGUOUS:
    case G_UNICODE_BREAK_UNKNOWN:
    case G_UNICODE_BREAK_NUMERIC:
    case G_UNICODE_BREAK_COMBINING_MARK:
    case G_UNICODE_BREAK_ZERO_WIDTH_JOINER:
    case G_UNICODE_BREAK_WORD_JOINER:
    case G_UNICODE_BREAK_NON_BREAKING_GLUE:
        return true;
    default:
        return false;
    }
}

// Copies the visible start of a text, one character at a time.
class VisibleTextScan {
  public:
    VisibleTextScan(std::string_view text, const VisibleTextLimits& limits, TextLines lines)
        : text_(text), limits_(limits), lines_(lines) {}

    std::optional<std::string> run() && {
        const std::size_t readLimit = 2 * limits_.characters;
        std::size_t read = 0;
        while (offset_ < text_.size() && kept_ < limits_.characters && read < readLimit) {
            const gunichar character = g_utf8_get_char_validated(text_.data() + offset_,
                                                                 static_cast<gssize>(text_.size() - offset_));
            if (character == 0 || character >= 0x110000) { // NUL, invalid or cut short
                return std::nullopt;
            }
            const std::size_t length = static_cast<std::size_t>(g_unichar_to_utf8(character, nullptr));
            if (!take(character, length)) {
                break;
            }
            offset_ += length;
            ++read;
        }
        return std::move(shown_);
    }

  private:
    // False when the text shows nothing from here on.
    bool take(gunichar character, std::size_t length) {
        const GUnicodeBreakType type = g_unichar_break_type(character);
        if (isLineBreak(type)) {
            return takeLineBreak(character, length);
        }
        const bool inWord = continuesWord(type);
        // The rest of a run too long to fit is beyond the visible area: left out.
        if (inWord && runLength_ >= limits_.wordCharacters) {
            return true;
        }
        keep(length);
        runLength_ = inWord ? runLength_ + 1 : 0;
        return true;
    }

    // A CR LF pair is one line break: its LF is stepped over here.
    bool takeLineBreak(gunichar character, std::size_t length) {
        runLength_ = 0;
        const bool pairsWithNext =
            character == '\r' && offset_ + 1 < text_.size() && text_[offset_ + 1] == '\n';
        if (lines_ == TextLines::single) {
            shown_ += ' ';
            ++kept_;
            offset_ += pairsWithNext ? 1 : 0;
            return true;
        }
        if (lineCount_ >= limits_.lines) {
            return false;
        }
        ++lineCount_;
        keep(length + (pairsWithNext ? 1 : 0));
        offset_ += pairsWithNext ? 1 : 0;
        return true;
    }

    void keep(std::size_t length) {
        shown_.append(text_, offset_, length);
        ++kept_;
    }

    std::string_view text_;
    VisibleTextLimits limits_;
    TextLines lines_;
    std::string shown_;
    std::size_t offset_ = 0;
    std::size_t kept_ = 0;
    std::size_t lineCount_ = 1;
    std::size_t runLength_ = 0;
};

} // namespace

VisibleTextLimits visibleTextLimits(const Rect& frame, const Rect& visibleArea, double fontSize,
                                    TextLines lines) {
    // Lines run right from the frame's left edge and down from its top, and are clipped at its bottom.
    const double visibleRight = visibleArea.maxX() - frame.x;
    const double visibleBottom = std::fmin(frame.maxY(), visibleArea.maxY()) - frame.y;
    if (!(fontSize > 0) || !(visibleRight > 0) || !(visibleBottom > 0) || !(frame.maxY() > visibleArea.y)) {
        return {};
    }
    const std::size_t lineCount =
        lines == TextLines::single ? 1 : boundedCount(visibleBottom / (shortestLine * fontSize) + 1);
    const double widest = lines == TextLines::single ? visibleRight : std::fmax(visibleRight, frame.width);
    const std::size_t wordCharacters = boundedCount(widest / (narrowestCharacter * fontSize) + 1);
    const double characters = double(lineCount) * double(wordCharacters);
    return {lineCount, wordCharacters, boundedCount(characters)};
}

std::optional<std::string> visibleText(std::string_view text, const VisibleTextLimits& limits,
                                       TextLines lines) {
    return VisibleTextScan(text, limits, lines).run();
}

} // namespace zentik
