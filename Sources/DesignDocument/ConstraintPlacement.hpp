#pragma once

#include "DesignDocument/LayoutProperties.hpp"

namespace zentik {

// Constraints other than the defaults pin a node that is placed freely: one inside a freeform parent, or one
// floating (absolute or overlay) above its parent's flow. The tree check holds every node to this rule, and
// moves that would break it are refused before they are offered.
inline bool constraintsFitPlacement(const LayoutConstraints& constraints, PositioningMode positioning,
                                    LayoutDirection parentDirection) {
    return constraints == LayoutConstraints{} || parentDirection == LayoutDirection::freeform ||
           positioning == PositioningMode::absolute || positioning == PositioningMode::overlay;
}

} // namespace zentik
