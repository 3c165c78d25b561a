#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <vector>

namespace zentik {

// The scrollable surface under the canvas, in view points (page points times the scale): room around the
// content so that any part of it can be scrolled to the centre.
struct CanvasDocumentGeometry {
    // Unscaled room before the page origin on each axis; at least 800, more when content lies further left
    // or above.
    Point leadingMargin;
    // Width and height of the scrollable surface, held to what a scroll bar's range can count.
    Size documentViewSize;
    // Where page point (0, 0) lies on the surface.
    Point pageOrigin;

    friend bool operator==(const CanvasDocumentGeometry&, const CanvasDocumentGeometry&) = default;
};

// Room kept after the content on each axis, and the least room before it.
inline constexpr double canvasMargin = 800.0;
// Content left of or above the origin keeps this much room before it.
inline constexpr double leadingContentClearance = 96.0;
// The longest side of the surface: far within a scroll bar's int range, with room for the visible size.
inline constexpr double maximumDocumentViewLength = 1 << 30;

// The surface for content of `contentSize` (the viewport plan's) drawn by commands at `commandFrames`, at
// `scale`. Frames that are not finite do not move the margin.
CanvasDocumentGeometry canvasDocumentGeometry(Size contentSize, const std::vector<Rect>& commandFrames,
                                              double scale);

// The page point under a point of the surface; a scale at or below 0 counts as 0.0001.
Point pagePoint(Point documentViewPoint, Point pageOrigin, double scale) noexcept;

// The origin to scroll to so that `center` shows at the centre of a visible area of `visibleSize`: within
// the surface, in whole points (halves away from zero); 0 on an axis where the surface is not larger.
Point clampedOrigin(Point center, Size visibleSize, Size documentViewSize) noexcept;

} // namespace zentik
