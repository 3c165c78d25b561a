#pragma once

#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// The scales at which the two players draw a page in the area they cover, and where the prototype's hotspots
// sit. Extents below 1, and extents that are not finite, count as 1, so every scale is finite and positive.

// The slide fills the area less 96 points across and 120 down, enlarged without bound.
double presentationFitScale(Size pageSize, Size areaSize) noexcept;

// A slide as the presentation draws it: its scale and its frame in the area.
struct FittedSlide {
    double scale = 1;
    Rect frame;

    friend bool operator==(const FittedSlide&, const FittedSlide&) = default;
};

// The slide in an area whose chrome leaves the band from `clearTop` to `clearBottom` free: the fit scale
// above, lowered where the slide would reach under the chrome, and the slide centred in the area, then moved
// into the band.
FittedSlide presentationSlide(Size pageSize, Size areaSize, double clearTop, double clearBottom) noexcept;

// The screen fills the area less 112 points across and 132 down, but never beyond 1.35 times its size.
double prototypeFitScale(Size pageSize, Size areaSize) noexcept;

// A hotspot's button on the page drawn at `fitScale`: the scaled frame, raised to at least 8 x 8 about its
// centre so that every hotspot can be clicked.
Rect hotspotButtonFrame(const Rect& frame, double fitScale) noexcept;

} // namespace zentik
