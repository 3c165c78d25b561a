#include "DesignUI/Inspector/TimelineGeometry.hpp"

#include "DesignAnimation/AnimationResolver.hpp"

#include <algorithm>
#include <cmath>

namespace zentik::timeline_geometry {

namespace {

// Written as comparisons so that a value that is not a number ends at the bound.
double atLeast(double value, double bound) {
    return value > bound ? value : bound;
}

// Seconds to track points; a span below a hundredth of a second counts as that much.
double pointsPerSecond(double totalDuration, double width) {
    return width / atLeast(totalDuration, 0.01);
}

double heldInUnitRange(double value) {
    return std::clamp(atLeast(value, 0), 0.0, 1.0);
}

} // namespace

double trackDuration(double previewDuration) {
    return atLeast(previewDuration, 1);
}

double trackWidth(double areaWidth) {
    return atLeast(areaWidth - trackOrigin - trackTrailingSpace, 1);
}

std::int64_t gridDivisionCount(double previewDuration) {
    // Held far below the integer range: no preview runs for a day.
    const double seconds = std::min(std::ceil(atLeast(previewDuration, 1)), 86'400.0);
    const auto count = static_cast<std::int64_t>(seconds);
    return count < 2 ? 1 : count;
}

std::vector<GridLine> gridLines(double previewDuration, double width) {
    const std::int64_t count = gridDivisionCount(previewDuration);
    std::vector<GridLine> lines;
    lines.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int64_t index = 0; index <= count; ++index) {
        lines.push_back({static_cast<double>(index) / static_cast<double>(count) * width, index});
    }
    return lines;
}

Point gridLabelCentre(const GridLine& line) {
    return {line.x + 12, 10};
}

ClipSpan clipSpan(double delay, double duration, double totalDuration, double width) {
    const double scale = pointsPerSecond(totalDuration, width);
    const double natural = duration * scale;
    return {delay * scale, natural, atLeast(natural, clipMinimumWidth), natural > durationLabelWidth};
}

double playheadX(double time, double totalDuration, double width) {
    return trackOrigin + time / totalDuration * width;
}

ClipDragResult clipBodyDragResult(Point translation, double delay, double totalDuration, double width) {
    const double across = std::abs(translation.x);
    const double along = std::abs(translation.y);
    if (along > across && along > reorderDistance) {
        return ReorderStep{translation.y > 0 ? 1 : -1};
    }
    return MoveToDelay{atLeast(translation.x / width * totalDuration + delay, 0)};
}

double clipResizeDuration(double dx, double duration, double totalDuration, double width) {
    return atLeast(dx / width * totalDuration + duration, shortestDuration);
}

std::vector<Point> miniEasingCurvePoints(const AnimationEasing& easing, const Rect& box) {
    const AnimationResolver resolver;
    std::vector<Point> points;
    points.reserve(miniCurvePointCount);
    for (int index = 0; index < miniCurvePointCount; ++index) {
        const double progress = static_cast<double>(index) / (miniCurvePointCount - 1);
        const double value = heldInUnitRange(resolver.easedProgress(progress, easing));
        points.push_back({box.minX() + progress * box.width, box.maxY() - value * box.height});
    }
    return points;
}

} // namespace zentik::timeline_geometry
