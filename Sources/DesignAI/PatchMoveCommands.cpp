#include "DesignAI/PatchMoveCommands.hpp"

#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/PatchTargets.hpp"
#include "DesignCommands/NodeCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace zentik {

namespace {

// The place that puts the node at `nodeIndex` right after the sibling at `siblingIndex` once the reorder
// has taken the node out of the list.
std::int64_t placeAfterSibling(std::int64_t nodeIndex, std::int64_t siblingIndex) {
    if (nodeIndex < siblingIndex) {
        return siblingIndex;
    }
    if (nodeIndex > siblingIndex) {
        return siblingIndex + 1;
    }
    return nodeIndex; // after itself: it stays
}

} // namespace

AnyEditorCommand moveAfterCommand(const MoveAfterPayload& payload, const DesignDocument& document) {
    const DesignNode& node = requiredTarget(document, payload.nodeId);
    const DesignNode& sibling = requiredTarget(document, payload.afterId);
    const DesignNode* parent = sibling.parentId ? document.find(*sibling.parentId) : nullptr;
    const std::optional<std::int64_t> siblingIndex =
        parent != nullptr ? firstIndexOf(parent->children, payload.afterId) : std::nullopt;
    if (!siblingIndex) {
        throw AIPatchError::targetNotFound(payload.afterId);
    }
    const NodeID& parentId = *sibling.parentId;
    if (node.parentId && *node.parentId == parentId) {
        // A node its parent does not list is refused by the reorder itself.
        const std::int64_t nodeIndex = firstIndexOf(parent->children, payload.nodeId).value_or(*siblingIndex);
        return ReorderNodeCommand(payload.nodeId, parentId, placeAfterSibling(nodeIndex, *siblingIndex));
    }
    return ReparentNodeCommand(payload.nodeId, parentId, *siblingIndex + 1);
}

AnyEditorCommand reparentNodeCommand(const ReparentNodePayload& payload, const DesignDocument& document) {
    const DesignNode& target = requiredTarget(document, payload.targetParentId);
    if (payload.index) {
        return ReparentNodeCommand(payload.nodeId, payload.targetParentId, *payload.index);
    }
    // Within its own parent the node's entry is not a place of its own, so the end is one place earlier.
    const DesignNode* node = document.find(payload.nodeId);
    const bool alreadyChild = node != nullptr && node->parentId && *node->parentId == payload.targetParentId;
    const auto count = static_cast<std::int64_t>(target.children.size());
    return ReparentNodeCommand(payload.nodeId, payload.targetParentId, alreadyChild ? count - 1 : count);
}

} // namespace zentik
