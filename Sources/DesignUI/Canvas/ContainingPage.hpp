#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <optional>

namespace zentik {

// The page that holds the node; the first page when the way up is broken, none without pages.
std::optional<NodeID> containingPageId(const DesignDocument& document, const NodeID& containing);

} // namespace zentik
