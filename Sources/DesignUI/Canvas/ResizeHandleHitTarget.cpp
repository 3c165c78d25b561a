/*
 * Sizes the press squares of resize handles and finds the one under a pointer, the earliest in the
 * list winning where squares overlap.
 */
#include "DesignUI/Canvas/ResizeHandleHitTarget.hpp"

#include <algorithm>

namespace zentik {

double resizeHandlePressSide(double displayScale) noexcept {
    // Scale 1 gives 24 and scale 4 gives 10 rather than 6; the 0.0001 keeps a zero scale from
    // dividing by zero.
    return std::max(10.0, 24 / std::max(displayScale, 0.0001));
}

std::optional<ResizeHandleHitTarget> hitResizeTarget(const std::vector<ResizeHandleHitTarget>& targets,
                                                     Point point) {
    const auto hit = std::find_if(targets.begin(), targets.end(), [&](const ResizeHandleHitTarget& target) {
        const Rect& rect = target.rect;
        return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() &&
               point.y < rect.maxY();
    });
    if (hit == targets.end()) {
        return std::nullopt;
    }
    return *hit;
}

} // namespace zentik
