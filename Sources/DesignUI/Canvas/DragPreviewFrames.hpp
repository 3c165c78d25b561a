#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace zentik {

// The drag preview as the session commits it: one free node snapped, then bounded; several nodes each
// bounded by their outermost dragged ancestor's rule, unsnapped. With the snap's guides. The preview as given
// outside a drag; none when the drag's travel is not finite. The snap reads the line index of `layout` where
// given one.
std::pair<std::optional<DragPreview>, std::vector<SnapGuide>>
snappedDragPreview(const CanvasInteractionState& state, const std::optional<DragPreview>& preview,
                   const DesignDocument& document, const ResolvedLayout& layout,
                   const LayoutLineIndex* lines = nullptr);

// The smallest rectangle holding every frame of the preview; none when it holds none.
std::optional<Rect> dragBounds(const DragPreview& preview);

} // namespace zentik
