/*
 * Estimates a text node's size from font size and character count alone.
 */
#include "DesignLayout/TextMeasure.hpp"

#include "Platform/Text.hpp"

#include <cstddef>

namespace zentik {

Size textContentSize(const DesignNode& text) {
    const double fontSize = text.authored.style.fontSize.value_or(TextMeasure::defaultFontSize);
    const std::size_t characters = text.authored.text ? graphemeCount(*text.authored.text) : 0;
    // Counting at least one keeps an empty text visible: at size 16 it is 8.8 wide and 19.2 high.
    const double countedCharacters = static_cast<double>(characters > 0 ? characters : 1);
    return {(fontSize * countedCharacters) * TextMeasure::widthFactor, fontSize * TextMeasure::heightFactor};
}

} // namespace zentik
