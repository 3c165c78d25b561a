#pragma once

#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// What one layout pass carries through every arranging and measuring step. Page sizing reads the viewport
// from the entry's own argument, so no rule reads this; it is here for steps that may need the pass's inputs.
struct LayoutContext {
    // As the caller passed it: not clamped.
    Size viewportSize;

    friend bool operator==(const LayoutContext&, const LayoutContext&) = default;
};

} // namespace zentik
