/*
 * Tells how far a node is shown from its laid-out place while a drag or a flow drop is previewed.
 * Both searches climb from the node through its parents, so the contents of a moved container
 * travel with it. Offsets are measured against inputs_.layout.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

namespace zentik {

std::optional<Point> CanvasController::inheritedDragOffset(const NodeID& id) const {
    if (!state_.dragPreview) {
        return std::nullopt;
    }
    const DesignDocument& document = inputs_.document;
    // Each step goes one level up; a parent cycle cannot hold more steps than there are nodes.
    std::optional<NodeID> current = id;
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        const DesignNode* node = document.find(*current);
        if (node == nullptr) {
            return std::nullopt;
        }
        // The nearest node on the way up that has a preview frame decides, and higher ones are not
        // added. A parent laid out at x 100 and previewed at 130 gives its descendants an x offset
        // of 30.
        const std::optional<Rect> moved = (*state_.dragPreview)[node->id];
        const ResolvedNodeLayout* laidOut = inputs_.layout[node->id];
        if (moved && laidOut != nullptr) {
            return Point{moved->x - laidOut->globalFrame.x, moved->y - laidOut->globalFrame.y};
        }
        current = node->parentId;
    }
    return std::nullopt;
}

std::optional<Point> CanvasController::inheritedFlowPreviewOffset(const NodeID& id) const {
    const ResolvedLayout* flowLayout = flowDropPreviewLayout();
    if (flowLayout == nullptr) {
        return std::nullopt;
    }
    const DesignDocument& document = inputs_.document;
    std::optional<NodeID> current = id;
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        const DesignNode* node = document.find(*current);
        // The dragged node follows the pointer, not the reflow.
        if (node == nullptr || (state_.dropProposal && state_.dropProposal->nodeId == node->id)) {
            return std::nullopt;
        }
        const ResolvedNodeLayout* reflowed = (*flowLayout)[node->id];
        const ResolvedNodeLayout* laidOut = inputs_.layout[node->id];
        if (reflowed != nullptr && laidOut != nullptr) {
            const Point offset{reflowed->globalFrame.x - laidOut->globalFrame.x,
                               reflowed->globalFrame.y - laidOut->globalFrame.y};
            // A zero offset does not end the search: a node that has not moved itself still takes
            // the offset of a parent that has.
            if (offset.x != 0 || offset.y != 0) {
                return offset;
            }
        }
        current = node->parentId;
    }
    return std::nullopt;
}

std::optional<Point> CanvasController::previewOffset(const NodeID& id) const {
    // A dragged offset wins over the reflow; the two are not added together.
    if (std::optional<Point> dragged = inheritedDragOffset(id)) {
        return dragged;
    }
    return inheritedFlowPreviewOffset(id);
}

} // namespace zentik
