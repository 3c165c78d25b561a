#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// `text` with each "{}" taking the next of `values`: the way the error tables fill their fixed texts. Only
// the fixed text is scanned, so a value holding "{}" is inserted as it is; placeholders beyond the values
// stay.
std::string filledFixedText(std::string_view text, const std::vector<std::string>& values);

} // namespace zentik
