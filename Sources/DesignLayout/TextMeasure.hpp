#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// The size estimate of a text node: one line, no wrapping and no font metrics.
struct TextMeasure {
    static constexpr double defaultFontSize = 16.0;
    static constexpr double widthFactor = 0.55;
    static constexpr double heightFactor = 1.2;
};

// Width (f * max(n, 1)) * 0.55 and height f * 1.2, with f the font size (16 when absent) and n the number of
// characters as people count them (grapheme clusters; line breaks count). An absent text counts as empty.
Size textContentSize(const DesignNode& text);

} // namespace zentik
