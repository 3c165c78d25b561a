#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "ZezezeZA/ZezezeZADocument.hpp"

#include <string_view>

namespace zentik {

// The markup's entry points.
struct ZezezeZA {
    // The element tree of the markup (ZezezeZAParser).
    static ZezezeZADocument parse(std::string_view markup);
    // The one-page design document of the markup: parsed, then normalised; the first error of either stage
    // is thrown unchanged.
    static DesignDocument document(std::string_view from);
};

} // namespace zentik
