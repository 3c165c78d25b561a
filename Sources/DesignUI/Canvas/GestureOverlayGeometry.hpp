#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>
#include <vector>

namespace zentik {

// Overlay chrome keeps its size on screen at every zoom: these are view pixels.
inline constexpr double insertionBarThickness = 2;

// The smallest rectangle holding both.
Rect enclosingRect(const Rect& first, const Rect& second) noexcept;

// The guides at the render scale: each position multiplied by it, unless the scale leaves lengths unchanged.
std::vector<SnapGuide> scaled(std::vector<SnapGuide> guides, double renderScale);

// The corner or edge midpoint of `frame` a resize handle stands on.
Point resizeHandleAnchor(const Rect& frame, ResizeHandle handle) noexcept;

// The frame of the proposal's target container at the render scale; none without a target or its layout.
std::optional<Rect> dropTargetFrame(const DropProposal& proposal, const ResolvedLayout& layout,
                                    double renderScale);

// The insertion bar of a flow proposal at the render scale: a line across the whole target row (or column)
// on the gap before the in-flow child at the proposal's index, the dragged node left out; past the last
// child at its far edge, and at the container's centre when it has no such child. None without a target,
// its layout or an index, for a freeform target, or when its children cannot be listed.
std::optional<Rect> insertionFrame(const DropProposal& proposal, const DesignDocument& document,
                                   const ResolvedLayout& layout, double renderScale);

} // namespace zentik
