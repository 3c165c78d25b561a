/*
 * Works out how far a node's drawing shifts during a gesture by walking from the node up through
 * its parents until one yields an offset. Both functions share that walk and its step limit. The
 * drag walk stops at the first node with a preview frame and a layout, even if the offset is zero,
 * while the reflow walk passes over nodes that did not move.
 */
#include "DesignUI/Canvas/PreviewOffsets.hpp"

namespace zentik {

std::optional<Point> inheritedDragOffset(const NodeID& id, const DragPreview* dragPreview,
                                         const DesignDocument& document, const ResolvedLayout& layout) {
    if (!dragPreview) {
        return std::nullopt;
    }
    // Each step goes one level up; a parent cycle cannot hold more steps than there are nodes.
    std::optional<NodeID> current = id;
    // With 3 nodes the loop makes at most 4 visits, enough for any chain without a cycle.
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        const DesignNode* node = document.find(*current);
        if (node == nullptr) {
            return std::nullopt;
        }
        const std::optional<Rect> moved = (*dragPreview)[node->id];
        const ResolvedNodeLayout* laidOut = layout[node->id];
        if (moved && laidOut != nullptr) {
            // A preview origin of (120, 50) over a laid-out origin of (100, 40) gives (20, 10).
            return Point{moved->x - laidOut->globalFrame.x, moved->y - laidOut->globalFrame.y};
        }
        current = node->parentId;
    }
    return std::nullopt;
}

std::optional<Point> inheritedFlowPreviewOffset(const NodeID& id, const ResolvedLayout* flowLayout,
                                                const DropProposal* dropProposal,
                                                const DesignDocument& document,
                                                const ResolvedLayout& layout) {
    if (flowLayout == nullptr) {
        return std::nullopt;
    }
    std::optional<NodeID> current = id;
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        const DesignNode* node = document.find(*current);
        // The dragged node follows the pointer, not the reflow.
        if (node == nullptr || (dropProposal && dropProposal->nodeId == node->id)) {
            // A descendant whose walk gets this far has no reflow either, even if a higher
            // ancestor moved.
            return std::nullopt;
        }
        const ResolvedNodeLayout* reflowed = (*flowLayout)[node->id];
        const ResolvedNodeLayout* laidOut = layout[node->id];
        if (reflowed != nullptr && laidOut != nullptr) {
            const Point offset{reflowed->globalFrame.x - laidOut->globalFrame.x,
                               reflowed->globalFrame.y - laidOut->globalFrame.y};
            if (offset.x != 0 || offset.y != 0) {
                return offset;
            }
        }
        current = node->parentId;
    }
    return std::nullopt;
}

} // namespace zentik
