/*
 * Converts between easing values and positions in the curve editor, and builds the edited easing
 * from a dragged handle or a typed field. Both edits start from bezierPoints(), replace one handle
 * or one coordinate, and return a custom Bezier, leaving the easing passed in unchanged. The
 * functions keep no state, so the caller must pass the same plot for drawing and for pointer
 * input.
 */
#include "DesignUI/Inspector/BezierCurveEditing.hpp"

#include <array>

namespace zentik {

namespace {

constexpr double plotInsetX = 12;
constexpr double plotInsetY = 16;
constexpr double plotLowestValue = -0.5;
constexpr double plotHighestValue = 1.5;
constexpr double fieldLowestY = -1;
constexpr double fieldHighestY = 2;

// Written so that a value that is not a number ends at the low end.
double heldWithinRange(double value, double low, double high) {
    return value > low ? (value < high ? value : high) : low;
}

AnimationEasing customBezierEasing(const BezierControlPoints& points) {
    return AnimationEasing::customBezier(points.x1, points.y1, points.x2, points.y2);
}

} // namespace

BezierControlPoints bezierPoints(const AnimationEasing& easing) {
    return easing.controlPoints().value_or(BezierControlPoints{0, 0, 1, 1});
}

Rect bezierPlotRect(Size bounds) {
    return Rect{0, 0, bounds.width, bounds.height}.inset(
        Insets(plotInsetY, plotInsetX, plotInsetY, plotInsetX));
}

Point bezierPlotPoint(const Rect& plot, double x, double y) {
    const double bottom = plot.y + plot.height;
    // In a plot 200 high, y = 0 lies a quarter of the way up the range, 50 above the bottom, and y
    // = 1 lies 150 above it.
    const double heldY = heldWithinRange(y, plotLowestValue, plotHighestValue);
    return Point{plot.x + heldWithinRange(x, 0, 1) * plot.width,
                 bottom - (heldY - plotLowestValue) / (plotHighestValue - plotLowestValue) * plot.height};
}

Point bezierValueAt(const Rect& plot, Point pointer) {
    const double bottom = plot.y + plot.height;
    // A ratio that is not a number, such as 0 / 0 from a plot without width, fails the comparison
    // below and gives the low end.
    const double nx = (pointer.x - plot.x) / plot.width;
    const double ny = (bottom - pointer.y) / plot.height;
    return Point{nx > 0 ? (nx < 1 ? nx : 1) : 0,
                 ny > 0 ? (ny < 1 ? ny : 1) * (plotHighestValue - plotLowestValue) + plotLowestValue
                        : plotLowestValue};
}

AnimationEasing easingWithHandleAt(const AnimationEasing& easing, BezierHandleIndex handle, const Rect& plot,
                                   Point pointer) {
    BezierControlPoints points = bezierPoints(easing);
    const Point value = bezierValueAt(plot, pointer);
    if (handle == BezierHandleIndex::first) {
        points.x1 = value.x;
        points.y1 = value.y;
    } else {
        points.x2 = value.x;
        points.y2 = value.y;
    }
    return customBezierEasing(points);
}

double bezierPointValue(const BezierControlPoints& points, std::size_t index) {
    const std::array<double, 4> values{points.x1, points.y1, points.x2, points.y2};
    // at() throws std::out_of_range for an index above 3.
    return values.at(index);
}

AnimationEasing easingWithFieldValue(const AnimationEasing& easing, std::size_t index, double value) {
    BezierControlPoints points = bezierPoints(easing);
    // Even indexes are x1 and x2, odd ones y1 and y2. A typed y of 1.8 is stored, though
    // bezierPlotPoint() draws it at 1.5.
    const bool isX = index % 2 == 0;
    const double held =
        isX ? heldWithinRange(value, 0, 1) : heldWithinRange(value, fieldLowestY, fieldHighestY);
    std::array<double*, 4> slots{&points.x1, &points.y1, &points.x2, &points.y2};
    *slots.at(index) = held;
    return customBezierEasing(points);
}

} // namespace zentik
