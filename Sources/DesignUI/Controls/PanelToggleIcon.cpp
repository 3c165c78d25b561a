#include "DesignUI/Controls/PanelToggleIcon.hpp"

#include <algorithm>

namespace zentik {

namespace {

// Where the divider stands across the box, as a fraction of the box's width from its left edge.
double dividerFraction(PanelToggleSide side, bool isCollapsed) noexcept {
    if (side == PanelToggleSide::left) {
        return isCollapsed ? 0.68 : 0.36;
    }
    return isCollapsed ? 0.32 : 0.64;
}

} // namespace

PanelToggleIconGeometry PanelToggleIcon::geometry(Size size) const noexcept {
    const Rect box = Rect{0, 0, size.width, size.height}.inset(Insets(1));
    const double dividerX = box.minX() + box.width * dividerFraction(side, isCollapsed);
    return PanelToggleIconGeometry{
        box,
        // From the whole size, not the inset box.
        std::min(size.width, size.height) * 0.22,
        Point{dividerX, box.minY()},
        Point{dividerX, box.maxY()},
    };
}

} // namespace zentik
