/*
 * Joins the frames of the selected nodes into one rectangle, looking each node up in the drag
 * preview first and in the layout second.
 */
#include "DesignUI/Canvas/SelectionBoundingFrame.hpp"

#include "DesignUI/Canvas/GestureOverlayGeometry.hpp"

namespace zentik {

std::optional<Rect> selectionBoundingFrame(const SelectionState& selection, const DragPreview* dragPreview,
                                           const ResolvedLayout& layout) {
    std::optional<Rect> bounds;
    for (const NodeID& id : selection.selectedNodeIds()) {
        std::optional<Rect> frame = dragPreview ? (*dragPreview)[id] : std::nullopt;
        if (!frame) {
            if (const ResolvedNodeLayout* entry = layout[id]) {
                frame = entry->globalFrame;
            }
        }
        if (!frame) {
            continue;
        }
        // The first frame is taken as it is; starting from an empty rectangle would pull the
        // origin into the bounds.
        bounds = bounds ? enclosingRect(*bounds, *frame) : *frame;
    }
    return bounds;
}

} // namespace zentik
