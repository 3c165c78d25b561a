#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <cstddef>
#include <functional>
#include <unordered_set>

namespace zentik {

// Ids that point where they lie in nodes the caller keeps alive, hashed and compared by value, so that a set
// of many ids copies no id text.
struct PointedIDHash {
    std::size_t operator()(const NodeID* id) const noexcept { return std::hash<NodeID>{}(*id); }
};
struct PointedIDEqual {
    bool operator()(const NodeID* lhs, const NodeID* rhs) const noexcept { return *lhs == *rhs; }
};
using PointedIDSet = std::unordered_set<const NodeID*, PointedIDHash, PointedIDEqual>;

} // namespace zentik
