/*
 * Finds which nodes lie under which others by following parent links upward, using the bounded
 * walk from the header so that a parent cycle cannot hang it. The list query remembers its answer
 * for each parent, so siblings share one walk.
 */
#include "DesignDocument/AncestorWalk.hpp"

#include "DesignDocument/PointedIDSet.hpp"

#include <algorithm>
#include <cstddef>

namespace zentik {

bool hasAncestorAmong(const DesignDocument& document, const NodeID& id,
                      const std::unordered_set<NodeID>& ids) {
    return nearestAncestorId(document, id, [&ids](const NodeID& parentId) { return ids.contains(parentId); })
        .has_value();
}

std::vector<NodeID> outermostAmong(const DesignDocument& document, const std::vector<NodeID>& ids) {
    // The ids are looked up where they lie, not copied.
    PointedIDSet listed;
    listed.reserve(ids.size());
    for (const NodeID& id : ids) {
        listed.insert(&id);
    }
    const auto isListed = [&listed](const NodeID& id) { return listed.contains(&id); };
    // Whether the parent, or a link above it, is listed: the same answer for all its children.
    PointedIDMap<bool> listedAtOrAbove;
    std::vector<const DesignNode*> nodes(ids.size());
    document.findEach(ids, nodes.data());
    std::vector<NodeID> outermost;
    outermost.reserve(ids.size());
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const NodeID& id = ids[index];
        const DesignNode* node = nodes[index];
        // An id that is missing from the document or has no parent has nothing above it, so it is
        // kept. An id given twice is judged twice and can appear twice in the result.
        if (node == nullptr || !node->parentId) {
            outermost.push_back(id);
            continue;
        }
        const NodeID& parentId = *node->parentId;
        auto [known, isNew] = listedAtOrAbove.tryEmplace(&parentId, false);
        if (isNew) {
            // The walk starts above `parentId`, so the parent itself needs its own test. With a
            // over b over c, and a and c listed, b is not listed but a above it is, so c is
            // dropped.
            known->value = isListed(parentId) || nearestAncestorId(document, parentId, isListed).has_value();
        }
        if (!known->value) {
            outermost.push_back(id);
        }
    }
    return outermost;
}

std::vector<NodeID> storedAncestorIds(const DesignDocument& document, const NodeID& id) {
    std::vector<NodeID> ancestors;
    walkAncestorIds(document, id, [&](const NodeID& parentId) {
        // The walk also visits an id that a parent link names but the table lacks.
        if (document.contains(parentId)) {
            ancestors.push_back(parentId);
        }
        return true;
    });
    std::reverse(ancestors.begin(), ancestors.end());
    return ancestors;
}

} // namespace zentik
