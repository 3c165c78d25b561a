/*
 * Computes the line segments of two canvas grids and leaves the drawing to the caller. Both
 * methods get the coordinates of one axis at a time from gridSteps and return vertical lines
 * first, then horizontal ones. GridBackground spans its whole area, while PixelGrid makes only the
 * lines within the exposed part and cuts them to it.
 */
#include "DesignUI/Canvas/CanvasGrids.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// More lines than any screen shows; a step too small for its span stops here instead of looping on.
constexpr double gridMaximumLinesPerAxis = 100'000;

// The coordinates first, first + step, ... up to `last`, keeping only those from `low` to `high`.
std::vector<double> gridSteps(double first, double last, double step, double low, double high) {
    std::vector<double> values;
    // The negated comparison also turns away a NaN step.
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(last) || first > last) {
        return values;
    }
    // Jumps to the first line not below the low bound: with first 0, step 10 and low 25 it starts
    // at index 3, value 30.
    const double skipped = low > first ? std::ceil((low - first) / step) : 0;
    const double end = std::min(last, high);
    for (double index = skipped; index < skipped + gridMaximumLinesPerAxis; ++index) {
        // Multiplying by the index keeps rounding errors from adding up along the axis.
        const double value = first + index * step;
        if (value > end) {
            break;
        }
        values.push_back(value);
    }
    return values;
}

} // namespace

std::vector<GridLine> GridBackground::lines(const Rect& area) const {
    std::vector<GridLine> lines;
    for (const double x : gridSteps(area.minX(), area.maxX(), cellSize, area.minX(), area.maxX())) {
        lines.push_back({{x, area.minY()}, {x, area.maxY()}});
    }
    for (const double y : gridSteps(area.minY(), area.maxY(), cellSize, area.minY(), area.maxY())) {
        lines.push_back({{area.minX(), y}, {area.maxX(), y}});
    }
    return lines;
}

std::vector<GridLine> PixelGrid::lines(const Rect& area, const Rect& exposed) const {
    // A spacing below 1, such as 0.25, counts as 1.
    const double step = std::max(1.0, spacing);
    const double top = std::max(area.minY(), exposed.minY());
    const double bottom = std::min(area.maxY(), exposed.maxY());
    const double left = std::max(area.minX(), exposed.minX());
    const double right = std::min(area.maxX(), exposed.maxX());
    std::vector<GridLine> lines;
    if (top > bottom || left > right) {
        return lines;
    }
    // Steps count from the area's edge rounded down, not from the exposed edge, so lines keep
    // their places while scrolling. An area from 10.4 exposed from 12.5 with step 1 starts at 13.
    for (const double x :
         gridSteps(std::floor(area.minX()), area.maxX(), step, exposed.minX(), exposed.maxX())) {
        lines.push_back({{x, top}, {x, bottom}});
    }
    for (const double y :
         gridSteps(std::floor(area.minY()), area.maxY(), step, exposed.minY(), exposed.maxY())) {
        lines.push_back({{left, y}, {right, y}});
    }
    return lines;
}

} // namespace zentik
