#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>

namespace zentik {

// The smallest rectangle holding the selected nodes' frames, taken from the drag preview where it has one,
// else from `layout`; none when no selected node has a frame.
std::optional<Rect> selectionBoundingFrame(const SelectionState& selection, const DragPreview* dragPreview,
                                           const ResolvedLayout& layout);

} // namespace zentik
