#include "DesignUI/Inspector/TimelineGeometry.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

namespace geometry = timeline_geometry;

// An area 648 wide: a track of 500.
constexpr double areaWidth = 648;
constexpr double width = 500;

TEST(TimelineGeometryTests, TheTrackStartsAfterTheNameColumnAndKeepsItsTrailingSpace) {
    EXPECT_EQ(geometry::trackOrigin, 132);
    EXPECT_EQ(geometry::trackWidth(areaWidth), width);
    EXPECT_EQ(geometry::trackWidth(148), 1);
    EXPECT_EQ(geometry::trackWidth(20), 1);
    EXPECT_EQ(geometry::trackDuration(0.4), 1);
    EXPECT_EQ(geometry::trackDuration(2.5), 2.5);
}

TEST(TimelineGeometryTests, GridDividesTheTrackIntoWholeSecondsOfThePreview) {
    struct Row {
        double previewDuration;
        std::vector<geometry::GridLine> lines;
    };
    const std::vector<Row> rows{
        // An empty page still previews for a second: 0s at the origin, 1s at the end.
        {1, {{0, 0}, {width, 1}}},
        {0.3, {{0, 0}, {width, 1}}},
        {1.2, {{0, 0}, {width / 2, 1}, {width, 2}}},
        // 2.5 s: the labels run to 3s, W/3 apart, while the track's end stands for 2.5 s.
        {2.5, {{0, 0}, {width / 3, 1}, {width * 2 / 3, 2}, {width, 3}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(geometry::gridLines(row.previewDuration, width), row.lines) << row.previewDuration;
    }
    EXPECT_EQ(geometry::gridDivisionCount(2.5), 3.0);
    const Point label = geometry::gridLabelCentre({width, 1});
    EXPECT_EQ(label.x, width + 12);
    EXPECT_EQ(label.y, 10);
}

TEST(TimelineGeometryTests, LongPreviewsLabelAFewRoundSecondsWhateverTheirLength) {
    struct Row {
        double previewDuration;
        double trackWidth;
        double step;
        std::string lastLabel;
    };
    // 752 wide: room for 24 labels, so at most 20; 200 wide: room for 7.
    const std::vector<Row> rows{
        {1, 752, 1, "1s"},
        {19, 752, 1, "19s"},
        {20, 752, 2, "20s"},
        {20, 200, 5, "20s"},
        {1000, 752, 100, "1000s"},
        {3600, 752, 200, "3600s"},
        {86'400, 752, 5000, "85000s"},
        {86'400, 1, 50'000, "50000s"},
        // A stored timing may be any finite length, or a broken one reads as the shortest.
        {1e300, 752, 1e299, "1e+300s"},
        {std::numeric_limits<double>::max(), 752, 1e307, "1.7e+308s"},
        {std::numeric_limits<double>::infinity(), 752, 1e307, "1.7e+308s"},
        {std::numeric_limits<double>::quiet_NaN(), 752, 1, "1s"},
    };
    for (const Row& row : rows) {
        const std::vector<geometry::GridLine> lines =
            geometry::gridLines(row.previewDuration, row.trackWidth);
        EXPECT_EQ(geometry::gridStep(row.previewDuration, row.trackWidth), row.step) << row.previewDuration;
        ASSERT_GE(lines.size(), 2U) << row.previewDuration;
        EXPECT_LE(lines.size(), 20U) << row.previewDuration;
        EXPECT_EQ(lines.front(), (geometry::GridLine{0, 0})) << row.previewDuration;
        EXPECT_EQ(geometry::gridLabelText(lines.back()), row.lastLabel) << row.previewDuration;
        // Lines stand where their second falls on the track, never past its end.
        for (const geometry::GridLine& line : lines) {
            EXPECT_LE(line.x, row.trackWidth) << row.previewDuration;
        }
        if (row.trackWidth > geometry::gridLeastLabelSpacing) {
            EXPECT_GE(lines[1].x - lines[0].x, geometry::gridLeastLabelSpacing) << row.previewDuration;
        }
    }
    EXPECT_EQ(geometry::gridLabelText({0, 86'400}), "86400s");
    EXPECT_EQ(geometry::gridLabelText({0, 3e299}), "3e+299s");
}

TEST(TimelineGeometryTests, GridLabelsEndInsideTheAreaOrAreLeftOut) {
    struct Row {
        const char* name;
        std::vector<geometry::GridLine> lines;
        std::vector<double> widths;
        std::vector<std::optional<double>> lefts;
    };
    // On a track of 500 the area ends at 516; a label is centred 12 after its line.
    const std::vector<Row> rows{
        {"short labels stay centred", {{0, 0}, {250, 1}, {500, 2}}, {8, 8, 8}, {8, 258, 508}},
        {"a long last label is pulled in to end at the area's edge",
         {{0, 0}, {250, 5000}, {500, 55000}},
         {10, 30, 34},
         {7, 247, 482}},
        {"one that then meets the label before it is left out",
         {{0, 0}, {450, 9e299}, {500, 1e300}},
         {10, 40, 40},
         {7, 442, std::nullopt}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(geometry::gridLabelLefts(row.lines, row.widths, width), row.lefts) << row.name;
    }
}

TEST(TimelineGeometryTests, ClipsMapTheirTimesOntoTheTrack) {
    struct Row {
        double delay;
        double duration;
        double totalDuration;
        geometry::ClipSpan span;
    };
    const std::vector<Row> rows{
        // One animation starting at 0.48 s for 0.4 s spans 0.48 W to 0.88 W.
        {0.48, 0.4, 1, {0.48 * width, 0.4 * width, 0.4 * width, true}},
        // Natural widths of 20, 76 and 77: only the last shows its duration; the first is drawn 28 wide.
        {0, 0.04, 1, {0, 20, 28, false}},
        {0.5, 0.152, 1, {250, 76, 76, false}},
        {0, 0.154, 1, {0, 77, 77, true}},
        {1, 0.5, 2.5, {200, 100, 100, true}},
    };
    for (const Row& row : rows) {
        const geometry::ClipSpan span = geometry::clipSpan(row.delay, row.duration, row.totalDuration, width);
        EXPECT_DOUBLE_EQ(span.x, row.span.x) << row.delay << " " << row.duration;
        EXPECT_DOUBLE_EQ(span.naturalWidth, row.span.naturalWidth) << row.duration;
        EXPECT_DOUBLE_EQ(span.drawnWidth, row.span.drawnWidth) << row.duration;
        EXPECT_EQ(span.showsDurationLabel, row.span.showsDurationLabel) << row.duration;
    }
}

TEST(TimelineGeometryTests, PlayheadStandsAtItsTimeOnTheTrack) {
    EXPECT_EQ(geometry::playheadX(0, 1, width), 132);
    EXPECT_EQ(geometry::playheadX(0.5, 1, width), 382);
    EXPECT_EQ(geometry::playheadX(2.5, 2.5, width), 632);
}

TEST(TimelineGeometryTests, BodyDragsReorderOrMove) {
    struct Row {
        Point translation;
        geometry::ClipDragResult result;
    };
    // A clip starting at 0.5 s on a track of 500 for 1 s.
    const std::vector<Row> rows{
        {{10, 30}, geometry::ReorderStep{1}},
        {{-10, -30}, geometry::ReorderStep{-1}},
        {{0, 200}, geometry::ReorderStep{1}},
        // Not past 12, or not more vertical than horizontal: a move.
        {{5, 10}, geometry::MoveToDelay{0.51}},
        {{0, 12}, geometry::MoveToDelay{0.5}},
        {{40, 30}, geometry::MoveToDelay{0.58}},
        {{0, 0}, geometry::MoveToDelay{0.5}},
        // Left past the track's origin: the start.
        {{-400, 0}, geometry::MoveToDelay{0}},
    };
    for (const Row& row : rows) {
        const geometry::ClipDragResult result = geometry::clipBodyDragResult(row.translation, 0.5, 1, width);
        ASSERT_EQ(result.index(), row.result.index()) << row.translation.x << " " << row.translation.y;
        if (const auto* move = std::get_if<geometry::MoveToDelay>(&result)) {
            EXPECT_DOUBLE_EQ(move->delay, std::get<geometry::MoveToDelay>(row.result).delay)
                << row.translation.x << " " << row.translation.y;
        } else {
            EXPECT_EQ(result, row.result) << row.translation.x << " " << row.translation.y;
        }
    }
}

TEST(TimelineGeometryTests, HandleDragsResizeToAtLeastTheShortestDuration) {
    EXPECT_DOUBLE_EQ(geometry::clipResizeDuration(50, 0.4, 1, width), 0.5);
    EXPECT_DOUBLE_EQ(geometry::clipResizeDuration(0, 0.4, 1, width), 0.4);
    EXPECT_EQ(geometry::clipResizeDuration(-1'000, 0.4, 1, width), 0.05);
    EXPECT_EQ(geometry::clipResizeDuration(0, 0.01, 1, width), 0.05);
}

TEST(TimelineGeometryTests, DragsStopAtTheLongestAnimationTime) {
    struct Row {
        const char* name;
        double dx;
        double startsAt;
        double lasts;
        double trackSeconds;
        double delay;
        double duration;
    };
    // On a track of 500 px, so a pixel is trackSeconds / 500.
    const std::vector<Row> rows{
        {"within the limit", 50, 1'000, 2'000, 5'000, 1'500, 2'500},
        {"up to the limit", 75, 3'000, 3'000, 4'000, 3'600, 3'600},
        {"past the limit", 100, 3'500, 3'500, 4'000, 3'600, 3'600},
        {"a stored clip far past it, nudged", 1, 0, 58'942.29, 58'942.29, 117.88458, 3'600},
        {"a long clip dragged across the track", 30, 0, 58'942.29, 98'237.15, 3'600, 3'600},
    };
    for (const Row& row : rows) {
        const auto move = geometry::clipBodyDragResult({row.dx, 0}, row.startsAt, row.trackSeconds, width);
        EXPECT_DOUBLE_EQ(std::get<geometry::MoveToDelay>(move).delay, row.delay) << row.name;
        EXPECT_DOUBLE_EQ(geometry::clipResizeDuration(row.dx, row.lasts, row.trackSeconds, width),
                         row.duration)
            << row.name;
    }
}

TEST(TimelineGeometryTests, MiniCurveRunsThroughItsBoxAndFlattensOvershoot) {
    const Rect box{8, 8, 24, 12};
    const std::vector<Point> linear = geometry::miniEasingCurvePoints(AnimationEasing::linear(), box);
    ASSERT_EQ(linear.size(), 19U);
    EXPECT_EQ(linear.front().x, 8);
    EXPECT_EQ(linear.front().y, 20);
    EXPECT_EQ(linear.back().x, 32);
    EXPECT_EQ(linear.back().y, 8);
    EXPECT_DOUBLE_EQ(linear[9].y, 14);

    // The overshooting curve passes above 1 mid-way; drawn, it runs along the box's top edge there.
    const std::vector<Point> bounce = geometry::miniEasingCurvePoints(AnimationEasing::bounce(), box);
    bool touchesTop = false;
    for (const Point& point : bounce) {
        EXPECT_GE(point.y, box.minY());
        EXPECT_LE(point.y, box.maxY());
        touchesTop = touchesTop || (point.y == box.minY() && point.x < box.maxX());
    }
    EXPECT_TRUE(touchesTop);
}

} // namespace
} // namespace zentik
