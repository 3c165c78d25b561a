#pragma once

#include "DesignDocument/NodeType.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Text.hpp"
#include "ZezezeZA/ZezezeZADocument.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zentik {

// The normaliser's bookkeeping for one call: ids already handed out, and how many nodes took an id from
// each generated base.
struct NormalizationContext {
    std::unordered_set<NodeID> usedIds;
    std::map<CanonicalText, std::int64_t> baseCounts;
};

// The text without "-" at either end.
std::string trimmedHyphensForZezezeZA(std::string_view text);

// The lower-cased name with letters and numbers kept and every run of other characters turned into one "-",
// without "-" at either end ("Stat One Text" gives "stat-one-text"). Works per user-perceived character.
std::string slug(std::string_view name);

// The node's id: the trimmed `id` attribute when given (already used: ZezezeZAError::duplicateID), else the
// slug of the name (or the type's text when the slug is empty) with "-2", "-3", ... from the second node
// of that base on. Generated ids are not checked against earlier ones; adding the node catches a clash.
NodeID nodeID(const ZezezeZAElement& element, NodeType type, std::string_view name,
              NormalizationContext& context);

} // namespace zentik
