#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Where the animation timeline draws its grid, clips and play head, and what a drag on a clip asks for.
// Clips and the play head map the track's time span to its width; the grid divides the same width into
// whole parts, so with a preview of 2.5 s its labels run 0s to 3s over a track whose end means 2.5 s.
namespace zentik::timeline_geometry {

// The track starts after the row padding (12), the name column (110) and their gap (10), and leaves 16 at
// the trailing edge.
inline constexpr double rowPadding = 12;
inline constexpr double nameWidth = 110;
inline constexpr double nameGap = 10;
inline constexpr double trackOrigin = rowPadding + nameWidth + nameGap;
inline constexpr double trackTrailingSpace = 16;

inline constexpr double rowHeight = 30;
inline constexpr double rowSpacing = 6;
inline constexpr double rowsVerticalPadding = 10;
inline constexpr double clipHeight = 28;
inline constexpr double clipMinimumWidth = 28;
inline constexpr double clipRadius = 5;
// A duration label needs this natural width, exclusive.
inline constexpr double durationLabelWidth = 76;
inline constexpr double handleWidth = 3;
// The pointer takes the thin handle from this wide a band centred on it, over the clip's whole height.
inline constexpr double handleHitWidth = 12;
inline constexpr double handleInset = 5;
inline constexpr double playheadWidth = 2;
// A drag further up or down than this, and more vertical than horizontal, reorders instead of moving.
inline constexpr double reorderDistance = 12;
inline constexpr double shortestDuration = 0.05;
inline constexpr int miniCurvePointCount = 19;

// T: the time the track's width stands for, at least 1 s.
double trackDuration(double previewDuration);
// W: the track's width in an area `areaWidth` wide, at least 1.
double trackWidth(double areaWidth);

// One line of the seconds grid, `x` from the track origin, labelled "<seconds>s". Seconds are whole but
// kept as a double: a stored duration may run far past any integer.
struct GridLine {
    double x = 0;
    double seconds = 0;

    friend bool operator==(const GridLine&, const GridLine&) = default;
};

// The most labels the grid shows, and the least room between two of them, whatever the preview's length.
inline constexpr int gridMostLabels = 20;
inline constexpr double gridLeastLabelSpacing = 32;

// N: whole seconds of the preview, rounded up, at least 1.
double gridDivisionCount(double previewDuration);
// The seconds between two labelled lines: 1, 2 or 5 times a power of ten, the smallest that keeps the
// labels within `gridMostLabels` and `gridLeastLabelSpacing` apart on a track `width` wide.
double gridStep(double previewDuration, double width);
// A line every step from 0 to N, second k at k / N × W: a long preview draws a few lines, not one a second.
std::vector<GridLine> gridLines(double previewDuration, double width);
// "<seconds>s", whole seconds as digits ("86400s"), beyond an integer's range in exponent form ("1e+300s").
std::string gridLabelText(const GridLine& line);
// The centre of a line's label, from the track origin.
Point gridLabelCentre(const GridLine& line);

// The least room between two grid labels.
inline constexpr double gridLabelLeastGap = 4;
// Where the grid labels `widths` wide are drawn: each label's left edge from the track origin, centred on its
// line's label centre but pulled in to end inside the area (the track and its trailing space); none for a
// label that would then come closer than the least gap to the label before it. A label is shown whole or not
// at all: a cut one would read as another number.
std::vector<std::optional<double>> gridLabelLefts(const std::vector<GridLine>& lines,
                                                  const std::vector<double>& widths, double width);

// A clip on its track, from the track's leading edge.
struct ClipSpan {
    double x = 0;
    double naturalWidth = 0;
    double drawnWidth = 0;
    bool showsDurationLabel = false;

    friend bool operator==(const ClipSpan&, const ClipSpan&) = default;
};

ClipSpan clipSpan(double delay, double duration, double totalDuration, double width);

// The play head's leading edge, from the area's leading edge.
double playheadX(double time, double totalDuration, double width);

// What releasing a drag on a clip's body asks for.
struct ReorderStep {
    std::int64_t step = 0;
    friend bool operator==(const ReorderStep&, const ReorderStep&) = default;
};
struct MoveToDelay {
    double delay = 0;
    friend bool operator==(const MoveToDelay&, const MoveToDelay&) = default;
};
using ClipDragResult = std::variant<ReorderStep, MoveToDelay>;

// A mostly vertical drag past the reorder distance moves the clip one place down (positive dy) or up;
// anything else moves its start by the horizontal distance, never before 0 nor past longestAnimationTime.
ClipDragResult clipBodyDragResult(Point translation, double delay, double totalDuration, double width);
// The duration a drag of the resize handle by `dx` asks for, at least the shortest duration and at most
// longestAnimationTime.
double clipResizeDuration(double dx, double duration, double totalDuration, double width);

// The clip's small easing curve in `box`: 19 points over the progress 0 ... 1, the eased value held within
// 0 ... 1 so overshooting curves run flat along the box's edges.
std::vector<Point> miniEasingCurvePoints(const AnimationEasing& easing, const Rect& box);

} // namespace zentik::timeline_geometry
