/*
 * Answers two questions from the controller's current inputs: which rectangle encloses the
 * selected nodes, and which page a given node belongs to. Neither method changes any state.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"

#include <algorithm>

namespace zentik {

std::optional<Rect> CanvasController::selectionBoundingFrame(const ResolvedLayout* displayLayout) const {
    const ResolvedLayout& layout = displayLayout != nullptr ? *displayLayout : inputs_.layout;
    std::optional<Rect> bounds;
    for (const NodeID& id : inputs_.selection.selectedNodeIds()) {
        // While a drag preview exists, its frame for a node wins over the laid-out one, so the
        // bounds follow the drag. A node with a frame in neither is left out, and if none has one
        // the result is empty.
        std::optional<Rect> frame = state_.dragPreview ? (*state_.dragPreview)[id] : std::nullopt;
        if (!frame) {
            if (const ResolvedNodeLayout* entry = layout[id]) {
                frame = entry->globalFrame;
            }
        }
        if (!frame) {
            continue;
        }
        bounds = bounds ? enclosingRect(*bounds, *frame) : *frame;
    }
    return bounds;
}

std::optional<NodeID> CanvasController::activePageId(const NodeID& containing) const {
    const DesignDocument& document = inputs_.document;
    // Each step goes one level up; a parent cycle cannot hold more steps than there are nodes.
    std::optional<NodeID> current = containing;
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        const DesignNode* node = document.find(*current);
        if (node == nullptr) {
            break;
        }
        if (node->type == NodeType::page) {
            return node->id;
        }
        current = node->parentId;
    }
    // Reached when the parent chain ends without a page, names an unknown node or runs too long;
    // the first page then stands in.
    if (document.pages.empty()) {
        return std::nullopt;
    }
    return document.pages.front();
}

} // namespace zentik
