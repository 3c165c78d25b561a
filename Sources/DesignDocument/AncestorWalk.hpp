#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <cstddef>
#include <optional>
#include <unordered_set>
#include <vector>

namespace zentik {

// How a walk up the parent links ended.
enum class AncestorWalkEnd { reachedTop, stoppedByVisitor, cutAtCycle };

// Calls `visit(parentId)` for each parent link above `id`, nearest first, until `visit` returns false or the
// chain ends at a node that has no parent or is missing from the table (its id is still visited). In an
// acyclic table every step reaches another node, so a walk longer than the node count can only go round a
// parent cycle: it is cut there.
template <typename Visit>
AncestorWalkEnd walkAncestorIds(const DesignDocument& document, const NodeID& id, Visit&& visit) {
    std::size_t stepsLeft = document.nodesById.size();
    for (const DesignNode* node = document.find(id); node != nullptr && node->parentId;
         node = document.find(*node->parentId)) {
        if (stepsLeft == 0) {
            return AncestorWalkEnd::cutAtCycle;
        }
        --stepsLeft;
        if (!visit(*node->parentId)) {
            return AncestorWalkEnd::stoppedByVisitor;
        }
    }
    return AncestorWalkEnd::reachedTop;
}

// The nearest parent link above `id` for which `matches(parentId)` holds, or none.
template <typename Matches>
std::optional<NodeID> nearestAncestorId(const DesignDocument& document, const NodeID& id, Matches&& matches) {
    std::optional<NodeID> found;
    walkAncestorIds(document, id, [&](const NodeID& parentId) {
        if (matches(parentId)) {
            found = parentId;
        }
        return !found;
    });
    return found;
}

// The node `id` itself or its nearest stored ancestor for which `matches(node)` holds, or null.
template <typename Matches>
const DesignNode* nearestSelfOrAncestor(const DesignDocument& document, const NodeID& id, Matches&& matches) {
    const DesignNode* self = document.find(id);
    if (self == nullptr || matches(*self)) {
        return self;
    }
    const std::optional<NodeID> ancestorId = nearestAncestorId(document, id, [&](const NodeID& parentId) {
        const DesignNode* parent = document.find(parentId);
        return parent != nullptr && matches(*parent);
    });
    return ancestorId ? document.find(*ancestorId) : nullptr;
}

// Whether a parent link above `id` names one of `ids`.
bool hasAncestorAmong(const DesignDocument& document, const NodeID& id,
                      const std::unordered_set<NodeID>& ids);

// The ids of `ids` above which no parent link names another of them, in the given order. What lies above a
// parent is looked at once for all its children, so many siblings cost what one costs.
std::vector<NodeID> outermostAmong(const DesignDocument& document, const std::vector<NodeID>& ids);

// The stored ancestors of `id`, outermost first.
std::vector<NodeID> storedAncestorIds(const DesignDocument& document, const NodeID& id);

} // namespace zentik
