#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// How the lines of a drawn text are formed.
enum class TextLines {
    // One line, as the layout measures a text whose width hugs its content: never wrapped; line breaks show
    // as spaces, as they do in the SVG.
    single,
    // Wrapped to the frame's width between words only; a word wider than the frame overflows whole.
    wrapped,
};

// What of a text can show in the visible area, so that the cost of drawing it follows the frame's size and
// not the text's length. Every count is in characters (Unicode scalars).
struct VisibleTextLimits {
    // Lines that can start above the frame's visible bottom; 0 when nothing of the frame can show.
    std::size_t lines = 0;
    // A run of characters that no line can break, cut after this many, is still wider than the frame and
    // reaches beyond the visible area.
    std::size_t wordCharacters = 0;
    // The whole text's share.
    std::size_t characters = 0;

    friend bool operator==(const VisibleTextLimits&, const VisibleTextLimits&) = default;
};

// At most this many characters of one text are ever laid out.
inline constexpr std::size_t largestVisibleText = 100'000;

// The limits for a text drawn from its frame's top-left corner at `fontSize`, both in the units of
// `visibleArea`. Characters are taken to be at least a fifth of the font size wide and lines at least the
// font size high: only texts of hair spaces, zero-width or combining characters are narrower, and they show
// fewer characters than would fit.
VisibleTextLimits visibleTextLimits(const Rect& frame, const Rect& visibleArea, double fontSize,
                                    TextLines lines);

// The start of `text` that can show within the limits: at most `lines` lines (a single line takes every
// line break as a space, a CR LF pair as one), runs without a break opportunity cut after `wordCharacters`,
// and `characters` in all. Reads no further than twice `characters`. None when what it reads is not valid
// UTF-8 or holds a NUL.
std::optional<std::string> visibleText(std::string_view text, const VisibleTextLimits& limits,
                                       TextLines lines);

} // namespace zentik
