#pragma once

#include "ZezezeZA/ZezezeZADocument.hpp"

#include <string_view>

namespace zentik {

// Reads markup text into an element tree that knows nothing about design. Stateless. The first problem
// throws ZezezeZAError::parse; no partial tree is returned. Nesting depth is limited only by memory.
struct ZezezeZAParser {
    ZezezeZADocument parse(std::string_view markup) const;
};

} // namespace zentik
