#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/ResizeSession.hpp"

#include <optional>
#include <vector>

namespace zentik {

// Where a press starts a resize of a node by one of its handles; `rect` is in page points.
struct ResizeHandleHitTarget {
    NodeID nodeId;
    ResizeHandle handle = ResizeHandle::bottomTrailing;
    Rect rect;

    friend bool operator==(const ResizeHandleHitTarget&, const ResizeHandleHitTarget&) = default;
};

// The side, in page points, of the square a press on a resize handle lands in at the display scale: 24 view
// points, and never below 10 page points.
double resizeHandlePressSide(double displayScale) noexcept;

// The first target in list order whose rect holds the point, its left and top edges inside and its right
// and bottom edges outside, so that neighbouring targets never both claim a press.
std::optional<ResizeHandleHitTarget> hitResizeTarget(const std::vector<ResizeHandleHitTarget>& targets,
                                                     Point point);

} // namespace zentik
