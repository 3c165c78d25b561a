#pragma once

#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// The scales at which the two players draw a page in the area they cover, and where the prototype's hotspots
// sit. Extents below 1, and extents that are not finite, count as 1, so every scale is finite and positive.

// The slide fills the area less 96 points across and 120 down, enlarged without bound.
double presentationFitScale(Size pageSize, Size areaSize) noexcept;

// The screen fills the area less 112 points across and 132 down, but never beyond 1.35 times its size.
double prototypeFitScale(Size pageSize, Size areaSize) noexcept;

// A hotspot's button on the page drawn at `fitScale`: the scaled frame, raised to at least 8 x 8 about its
// centre so that every hotspot can be clicked.
Rect hotspotButtonFrame(const Rect& frame, double fitScale) noexcept;

} // namespace zentik
