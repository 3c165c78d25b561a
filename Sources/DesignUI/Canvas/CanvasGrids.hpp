#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <vector>

namespace zentik {

// One straight line of a grid; callers stroke it.
struct GridLine {
    Point from;
    Point to;

    friend bool operator==(const GridLine&, const GridLine&) = default;
};

// The backdrop's grid of 32-point cells, anchored at the area's left and top edges: vertical lines first,
// then horizontal ones, lines on the far edges included.
struct GridBackground {
    static constexpr double cellSize = 32;

    std::vector<GridLine> lines(const Rect& area) const;
};

// One line per page point on the page at high zoom: lines every max(1, spacing) from the whole coordinate at
// or before the area's left and top edges, lines on the far edges included. Only the lines that meet
// `exposed` are made, each cut to it, so a repaint of a small part costs only that part.
struct PixelGrid {
    double spacing = 1;

    std::vector<GridLine> lines(const Rect& area, const Rect& exposed) const;
};

} // namespace zentik
