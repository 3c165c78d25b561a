#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>

namespace zentik {

// The centre of a comment's pin (and of the draft's), in view points at `renderScale` view points per page
// point: inside a node's top-left corner, 8 % of its size in but at least 12 page points; the stored point
// or the rectangle's origin otherwise. None for an orphaned node, a node without layout, and a position
// that is not finite.
std::optional<Point> pinPosition(const CommentAnchor& anchor, const ResolvedLayout& layout,
                                 double renderScale);

// The pin's diameter and its selection ring's width, in view points at every zoom: 22 and 2.5 at scale 1,
// held between 18 and 26, and at least 2 wide.
double commentPinDiameter(double scale) noexcept;
double commentPinRingWidth(double scale) noexcept;

// How far the selection ring lies outside the pin.
inline constexpr double commentPinRingOutset = 5;

// Whether a point falls on the pin centred at `center`: its inscribed circle, not the square around it.
bool commentPinContains(Point center, double diameter, Point point) noexcept;

} // namespace zentik
