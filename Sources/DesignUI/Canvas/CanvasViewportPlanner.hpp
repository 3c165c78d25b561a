#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <optional>
#include <vector>

namespace zentik {

// What the canvas centres on, how far its content reaches, and the zoom that shows the focus whole.
struct CanvasViewportPlan {
    // The selection, else the drawn content, else the page.
    Rect focusBounds;
    // From the origin to the furthest right and bottom edge of the page and of every command, at least 1.
    Size contentSize;
    double fitScale = 1;
    Point focusCenter;

    friend bool operator==(const CanvasViewportPlan&, const CanvasViewportPlan&) = default;
};

// Pure functions that plan the canvas's viewport from what is drawn and how much room there is.
struct CanvasViewportPlanner {
    // Taken once from the container's width and once from its height, not once per side.
    static constexpr double defaultPadding = 96.0;
    // Fitting never zooms in beyond 100 %.
    static constexpr double maximumInitialScale = 1.0;

    static CanvasViewportPlan plan(const std::vector<Rect>& commandFrames, const Rect& pageBounds,
                                   Size containerSize, const std::optional<Rect>& selectionBounds,
                                   double minimumScale, double maximumScale, double maximumInitialScale,
                                   double padding);

    // A selection with area, else the union of the command frames with area, else the page.
    static Rect focusBounds(const std::vector<Rect>& commandFrames, const Rect& pageBounds,
                            const std::optional<Rect>& selection);
    // Every frame counts, empty ones included; coordinates left of or above the origin do not add.
    static Size contentSize(const std::vector<Rect>& commandFrames, const Rect& fallback);
    // Lengths available below 1 count as 1 and lengths below 1 are not divided by; the minimum is applied
    // before the maximum, so the maximum wins when the limits cross. Bounds without area give the maximum.
    static double scaleToFit(const Rect& bounds, Size container, double minimumScale, double maximumScale,
                             double padding);
};

} // namespace zentik
