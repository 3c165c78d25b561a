#pragma once

#include "DesignFoundation/Geometry.hpp"

namespace zentik {

enum class PanelToggleSide { left, right };

// What the panel toggle's icon draws in a rectangle: a window outline with rounded corners and a vertical
// divider that stands where the panel's edge is, near the window's edge while the panel is open and towards
// the middle of the window while it is collapsed.
struct PanelToggleIconGeometry {
    Rect box;
    double cornerRadius = 0;
    Point dividerTop;
    Point dividerBottom;

    friend bool operator==(const PanelToggleIconGeometry&, const PanelToggleIconGeometry&) = default;
};

// The icon of a panel toggle, for one side and state.
struct PanelToggleIcon {
    PanelToggleSide side = PanelToggleSide::left;
    bool isCollapsed = false;

    // The icon laid out in a rectangle of `size` with its origin at (0, 0).
    PanelToggleIconGeometry geometry(Size size) const noexcept;
};

} // namespace zentik
