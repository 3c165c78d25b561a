#pragma once

#include <string_view>
#include <vector>

namespace zentik {

// The lower-case extensions of the image files an import takes, in the import table's order ("png", "jpg",
// ...), so that a file dialog can offer them.
std::vector<std::string_view> importableImageExtensions();

} // namespace zentik
