#include "DesignDocument/AncestorWalk.hpp"

#include <algorithm>

namespace zentik {

bool hasAncestorAmong(const DesignDocument& document, const NodeID& id,
                      const std::unordered_set<NodeID>& ids) {
    return nearestAncestorId(document, id, [&ids](const NodeID& parentId) { return ids.contains(parentId); })
        .has_value();
}

std::vector<NodeID> storedAncestorIds(const DesignDocument& document, const NodeID& id) {
    std::vector<NodeID> ancestors;
    walkAncestorIds(document, id, [&](const NodeID& parentId) {
        if (document.contains(parentId)) {
            ancestors.push_back(parentId);
        }
        return true;
    });
    std::reverse(ancestors.begin(), ancestors.end());
    return ancestors;
}

} // namespace zentik
