#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <cstdint>
#include <vector>

namespace zentik {

// One page of a running presentation.
struct PresentationSlide {
    NodeID pageId;

    friend bool operator==(const PresentationSlide&, const PresentationSlide&) = default;
};

// The state of a running presentation: its slides, one per page, and the one shown.
struct PresentationRuntime {
    std::vector<PresentationSlide> slides; // never empty while presenting
    std::int64_t currentIndex = 0;         // always names one of the slides

    friend bool operator==(const PresentationRuntime&, const PresentationRuntime&) = default;
};

} // namespace zentik
