#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>

// How far a gesture preview shifts a node's drawing from where `layout` (the current layout) puts it, in page
// points.

namespace zentik {

// The offset a drag gives a node: that of the nearest of it and its ancestors that the drag preview holds,
// as preview origin minus laid-out origin; none without a drag preview or such a node.
std::optional<Point> inheritedDragOffset(const NodeID& id, const DragPreview* dragPreview,
                                         const DesignDocument& document, const ResolvedLayout& layout);

// The reflow a flow proposal gives a node: the first non-zero move of it or an ancestor from `layout` to
// `flowLayout`; none without a flow layout, and for the node the proposal drags, which follows the drag.
std::optional<Point> inheritedFlowPreviewOffset(const NodeID& id, const ResolvedLayout* flowLayout,
                                                const DropProposal* dropProposal,
                                                const DesignDocument& document, const ResolvedLayout& layout);

} // namespace zentik
