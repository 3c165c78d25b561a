/*
 * Formats a double without its fraction: 2.9 becomes 2, -2.9 becomes -2.
 */
#include "DesignUI/Canvas/AnchorLabelNumber.hpp"

#include "Platform/NumberText.hpp"

#include <cmath>

namespace zentik {

std::string anchorLabelNumber(double value) {
    // std::trunc stays in double, so NaN and infinities pass through.
    return wholeOrShortestText(std::trunc(value));
}

} // namespace zentik
