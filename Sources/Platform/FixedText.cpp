/*
 * Fills placeholders in one pass from left to right: "a{}b{}" with the single value x gives
 * "axb{}".
 */
#include "Platform/FixedText.hpp"

#include <cstddef>

namespace zentik {

std::string filledFixedText(std::string_view text, const std::vector<std::string>& values) {
    std::string filled;
    std::size_t next = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text.substr(index, 2) == "{}" && next < values.size()) {
            filled += values[next++];
            // Steps over the closing brace too.
            ++index;
        } else {
            filled += text[index];
        }
    }
    return filled;
}

} // namespace zentik
