/*
 * Converts animation times to positions on the track and drags back to times, with free functions
 * that keep no state. The play head and drag functions divide by the duration or width they are
 * given, so they rely on values such as `trackDuration` and `trackWidth` return, which are at
 * least 1. The grid is a chain of its own: `gridDivisionCount` feeds `gridStep`, both feed
 * `gridLines`, and `gridLabelLefts` then places the labels of those lines.
 */
#include "DesignUI/Inspector/TimelineGeometry.hpp"

#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignCommands/PropertyRules.hpp"
#include "Platform/NumberText.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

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

// A value that is not a number becomes 0 before the clamp, which would pass it through.
double heldInUnitRange(double value) {
    return std::clamp(atLeast(value, 0), 0.0, 1.0);
}

} // namespace

double trackDuration(double previewDuration) {
    return atLeast(previewDuration, 1);
}

// An area 400 wide leaves 400 - 132 - 16 = 252 for the track.
double trackWidth(double areaWidth) {
    return atLeast(areaWidth - trackOrigin - trackTrailingSpace, 1);
}

// A preview of 2.5 s gives 3; zero, a negative or a value that is not a number gives 1.
double gridDivisionCount(double previewDuration) {
    // Infinity would leave no step to divide by; the largest double is as long as any stored timing.
    const double seconds =
        std::ceil(std::min(atLeast(previewDuration, 1), std::numeric_limits<double>::max()));
    return seconds < 2 ? 1 : seconds;
}

// For 60 s on a track 252 wide there is room for floor(252 / 32) + 1 = 8 labels. The search starts
// at 1, since 60 / 7 is below 10; steps 1, 2 and 5 would need 61, 31 and 13 labels, and step 10
// needs 7, so it returns 10. The lower limit of 2 labels keeps `mostLabels - 1` from being zero.
double gridStep(double previewDuration, double width) {
    const double count = gridDivisionCount(previewDuration);
    const double roomForLabels = std::floor(atLeast(width, 0) / gridLeastLabelSpacing) + 1;
    const double mostLabels = std::clamp(roomForLabels, 2.0, static_cast<double>(gridMostLabels));
    // floor(N / step) + 1 labels; the decade below N / (labels - 1) is where the search starts.
    double decade = std::pow(10.0, std::floor(std::log10(count / (mostLabels - 1))));
    // Short previews would start at a fraction of a second; starting at 1 or more keeps each step,
    // and so each label, whole.
    decade = atLeast(decade, 1);
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * decade;
            if (std::floor(count / step) + 1 <= mostLabels) {
                return step;
            }
        }
        decade *= 10;
    }
}

// The last line falls short of the track's end when the step does not divide the count: 65 s in
// steps of 10 gives seven lines, 0 to 60.
std::vector<GridLine> gridLines(double previewDuration, double width) {
    const double count = gridDivisionCount(previewDuration);
    const double step = gridStep(previewDuration, width);
    const auto lineCount = static_cast<std::size_t>(std::floor(count / step)) + 1;
    std::vector<GridLine> lines;
    lines.reserve(lineCount);
    for (std::size_t index = 0; index < lineCount; ++index) {
        const double seconds = static_cast<double>(index) * step;
        // Dividing before multiplying by the width keeps the ratio within 0 to 1, so even a huge
        // number of seconds does not overflow.
        lines.push_back({seconds / count * width, seconds});
    }
    return lines;
}

std::string gridLabelText(const GridLine& line) {
    // Past 1e15 a multiple of the step carries rounding noise in its last digits; three significant digits
    // name any label the step allows (at most 20 times 1, 2 or 5).
    constexpr double longestWholeLabel = 1e15;
    if (line.seconds < longestWholeLabel) {
        return wholeOrShortestText(line.seconds) + "s";
    }
    std::array<char, 32> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), line.seconds, std::chars_format::general, 3);
    return std::string(text.data(), written.ptr) + "s";
}

Point gridLabelCentre(const GridLine& line) {
    return {line.x + 12, 10};
}

// Works from left to right and stops at the shorter of the two lists. With a track 252 wide, a
// label 30 wide for the line at its end would start at 264 - 15 = 249, and is pulled back to 268 -
// 30 = 238.
std::vector<std::optional<double>> gridLabelLefts(const std::vector<GridLine>& lines,
                                                  const std::vector<double>& widths, double width) {
    const double areaEnd = width + trackTrailingSpace;
    std::vector<std::optional<double>> lefts;
    lefts.reserve(lines.size());
    std::optional<double> previousEnd;
    for (std::size_t index = 0; index < lines.size() && index < widths.size(); ++index) {
        const double labelWidth = widths[index];
        const double left = std::min(gridLabelCentre(lines[index]).x - labelWidth / 2, areaEnd - labelWidth);
        if (previousEnd && left < *previousEnd + gridLabelLeastGap) {
            // The empty entry keeps the result in step with `lines`. `previousEnd` stays at the
            // last label drawn, so a dropped label takes no room from the next.
            lefts.emplace_back();
            continue;
        }
        lefts.emplace_back(left);
        previousEnd = left + labelWidth;
    }
    return lefts;
}

// At 4 s over 252 points a second is 63 wide: a 1 s clip delayed by 0.5 s starts at 31.5 and is 63
// wide, too narrow for its label. A 0.2 s clip is 12.6 wide by nature but drawn 28 wide; the label
// test uses the natural width.
ClipSpan clipSpan(double delay, double duration, double totalDuration, double width) {
    const double scale = pointsPerSecond(totalDuration, width);
    const double natural = duration * scale;
    return {delay * scale, natural, atLeast(natural, clipMinimumWidth), natural > durationLabelWidth};
}

// Nothing is clamped, so a time past the total lands beyond the track's end.
double playheadX(double time, double totalDuration, double width) {
    return trackOrigin + time / totalDuration * width;
}

// Both tests are strict, so a vertical distance of exactly 12 still moves the clip. A drag of (5,
// -20) gives step -1; one of (63, 10) on a 4 s track 252 wide adds 1 s to the delay.
ClipDragResult clipBodyDragResult(Point translation, double delay, double totalDuration, double width) {
    const double across = std::abs(translation.x);
    const double along = std::abs(translation.y);
    if (along > across && along > reorderDistance) {
        return ReorderStep{translation.y > 0 ? 1 : -1};
    }
    // The lower bound is applied first, so a result that is not a number becomes 0 before
    // `std::min` sees it.
    return MoveToDelay{
        std::min(atLeast(translation.x / width * totalDuration + delay, 0), longestAnimationTime)};
}

// A 1 s clip on a 4 s track 252 wide, dragged by -200, would come to about -2.17 s and is held at
// 0.05.
double clipResizeDuration(double dx, double duration, double totalDuration, double width) {
    return std::min(atLeast(dx / width * totalDuration + duration, shortestDuration), longestAnimationTime);
}

std::vector<Point> miniEasingCurvePoints(const AnimationEasing& easing, const Rect& box) {
    const AnimationResolver resolver;
    std::vector<Point> points;
    points.reserve(miniCurvePointCount);
    for (int index = 0; index < miniCurvePointCount; ++index) {
        // Dividing by one less than the count makes the points reach both ends: index 0 is
        // progress 0 and index 18 is 1.
        const double progress = static_cast<double>(index) / (miniCurvePointCount - 1);
        const double value = heldInUnitRange(resolver.easedProgress(progress, easing));
        // The value is subtracted from `maxY` because y grows downwards: 0 lies on the box's
        // bottom edge and 1 on its top.
        points.push_back({box.minX() + progress * box.width, box.maxY() - value * box.height});
    }
    return points;
}

} // namespace zentik::timeline_geometry
