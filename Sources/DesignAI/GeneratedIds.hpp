#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zentik {

// Readable ids for what a patch creates without naming it.

// A slug of `base` and `suffix` joined with "-": lower-cased, every character (grapheme) that does not start
// with a letter or number turned into "-", runs of "-" collapsed and trimmed; "node" when nothing is left.
// Returns the slug, else the slug with "-2", "-3" and so on: the first that no node of `document` uses and
// that is not reserved.
NodeID uniqueNodeId(std::string_view base, std::optional<std::string_view> suffix,
                    const DesignDocument& document, const std::unordered_set<NodeID>& reserving = {});

} // namespace zentik
