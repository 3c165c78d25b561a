#include "DesignUI/Canvas/DragPreviewFrames.hpp"

#include "DesignDocument/AncestorWalk.hpp"
#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"

#include <map>

namespace zentik {

namespace {

// The dragged node nearest the root on the way up from `id` (itself included), among the moved outermost
// nodes; none when the walk meets none of them.
std::optional<NodeID> movingAncestor(const NodeID& id, const std::map<NodeID, Point>& moved,
                                     const DesignDocument& document) {
    // Each step goes one level up; a parent cycle cannot hold more steps than there are nodes.
    std::optional<NodeID> current = id;
    for (std::size_t steps = 0; current && steps <= document.nodesById.size(); ++steps) {
        if (moved.contains(*current)) {
            return current;
        }
        const DesignNode* node = document.find(*current);
        current = node != nullptr ? node->parentId : std::nullopt;
    }
    return std::nullopt;
}

Rect movedBy(const Rect& frame, Point delta) noexcept {
    return {frame.x + delta.x, frame.y + delta.y, frame.width, frame.height};
}

} // namespace

std::pair<std::optional<DragPreview>, std::vector<SnapGuide>>
snappedDragPreview(const CanvasInteractionState& state, const std::optional<DragPreview>& preview,
                   const DesignDocument& document, const ResolvedLayout& layout,
                   const LayoutLineIndex* lines) {
    const auto* dragging = std::get_if<CanvasInteractionState::Dragging>(&state.value);
    if (dragging == nullptr || !preview) {
        return {preview, {}};
    }
    const DragSession& session = dragging->session;
    const Point delta{session.currentPointer.x - session.startPointer.x,
                      session.currentPointer.y - session.startPointer.y};
    if (!delta.isFinite()) {
        return {std::nullopt, {}};
    }
    // The commit's order: one node snaps and is then bounded; several are only bounded, each outermost one by
    // its own rule, and a node below another dragged one travels with it.
    std::vector<SnapGuide> guides;
    std::map<NodeID, Point> moved;
    if (session.draggedNodeIds.size() == 1) {
        const NodeID& id = session.draggedNodeIds.front();
        SnappedMove snapped = snappedMoveDelta(id, delta, document, layout, lines);
        moved[id] = boundedMoveDelta(id, snapped.delta, document, layout);
        guides = std::move(snapped.guides);
    } else {
        for (const NodeID& id : outermostAmong(document, session.draggedNodeIds)) {
            moved[id] = boundedMoveDelta(id, delta, document, layout);
        }
    }
    DragPreview result = *preview;
    for (auto& [id, frame] : result.framesByNodeId) {
        const auto original = session.originalFrames.find(id);
        const std::optional<NodeID> carrier = movingAncestor(id, moved, document);
        if (original != session.originalFrames.end() && carrier) {
            frame = movedBy(original->second, moved.at(*carrier));
        }
    }
    return {std::move(result), std::move(guides)};
}

std::optional<Rect> dragBounds(const DragPreview& preview) {
    std::optional<Rect> bounds;
    for (const auto& [id, frame] : preview.framesByNodeId) {
        bounds = bounds ? enclosingRect(*bounds, frame) : frame;
    }
    return bounds;
}

} // namespace zentik
