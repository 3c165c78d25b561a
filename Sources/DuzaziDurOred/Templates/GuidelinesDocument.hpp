#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <string>
#include <string_view>

namespace zentik {

// The fourth document of a brand workspace: a mini brand book of six strategy pages in one row (x = 1520 k),
// from purpose to incorrect usage, each subtitled for the brand. The slug does not show in the content.
// Never throws.
DesignDocument guidelinesDocument(const std::string& brandName, std::string_view slug);

} // namespace zentik
