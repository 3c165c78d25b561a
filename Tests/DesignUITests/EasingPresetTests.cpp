/*
 * Checks the easing editor's logic without its view: naming a curve by its preset, turning pointer
 * positions into curve values and back, and holding typed numbers in range. A curve has four
 * numbers, x and y of the first handle and then of the second. Editing any easing, named or not,
 * starts from these numbers and gives a custom curve. The pointer tests share one plot rectangle,
 * whose height covers the values from -0.5 to 1.5.
 */
#include "DesignUI/Inspector/AnimationEasingPreset.hpp"
#include "DesignUI/Inspector/BezierCurveEditing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(EasingPresetTests, EasingsMatchTheirPreset) {
    struct Row {
        AnimationEasing easing;
        AnimationEasingPreset preset;
    };
    // Named easings match by kind: easeIn is exit although its own points start at 0.42, not near
    // 0.4. Custom curves match by their points with a small tolerance, so 0.40005 is still exit
    // and 0.4002 is not. A custom curve with the points of linear stays custom.
    const std::vector<Row> rows{
        {AnimationEasing::linear(), AnimationEasingPreset::linear},
        {AnimationEasing::easeIn(), AnimationEasingPreset::exit},
        {AnimationEasing::easeOut(), AnimationEasingPreset::enter},
        {AnimationEasing::easeInOut(), AnimationEasingPreset::smooth},
        {AnimationEasing::customBezier(0.40005, 0, 1, 1), AnimationEasingPreset::exit},
        {AnimationEasing::customBezier(0.4002, 0, 1, 1), AnimationEasingPreset::custom},
        {AnimationEasing::customBezier(0, 0, 1, 1), AnimationEasingPreset::custom},
        {AnimationEasing::customBezier(0.25, 0.1, 0.25, 1), AnimationEasingPreset::custom},
        {AnimationEasing::customBezier(0.2, 0, 0, 1), AnimationEasingPreset::snappy},
        {AnimationEasing::customBezier(0.34, 1.56, 0.64, 1), AnimationEasingPreset::bounce},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(matchingPreset(row.easing), row.preset) << toText(row.easing.kind());
    }
}

TEST(EasingPresetTests, EveryPresetMatchesItsOwnCurveAndReadsFromItsRawValue) {
    // Going through every preset catches two whose curves lie so close that one would be taken for
    // the other.
    for (const AnimationEasingPreset preset : allCases<AnimationEasingPreset>()) {
        EXPECT_EQ(matchingPreset(presetCurve(preset)), preset) << toText(preset);
        EXPECT_EQ(fromText<AnimationEasingPreset>(toText(preset)), preset);
    }
    EXPECT_EQ(fromText<AnimationEasingPreset>("enter"), AnimationEasingPreset::enter);
    // Reading a raw value is case-sensitive.
    EXPECT_EQ(fromText<AnimationEasingPreset>("Enter"), std::nullopt);
    EXPECT_EQ(presetCurve(AnimationEasingPreset::custom), AnimationEasing::customBezier(0.25, 0.1, 0.25, 1));
    EXPECT_EQ(presetTitle(AnimationEasingPreset::bounce), "Bounce");
    EXPECT_EQ(presetSubtitle(AnimationEasingPreset::bounce), "Overshoot");
}

// A 200 x 142 editor: the plot runs from (12, 16) to (188, 126).
const Rect plot = bezierPlotRect(Size{200, 142});

TEST(EasingPresetTests, PointersOutsideThePlotStopAtItsEdges) {
    EXPECT_EQ(plot, (Rect{12, 16, 176, 110}));
    struct Row {
        Point pointer;
        Point value;
    };
    // One unit of y is 110 / 2 = 55 high and y grows upwards. For (56, 98.5), x is (56 - 12) / 176
    // = 0.25 and y is 1.5 - (98.5 - 16) / 55 = 0. Pointers outside are held at the edge, each axis
    // on its own.
    const std::vector<Row> rows{
        {{100, -40}, {0.5, 1.5}},  // above
        {{100, 300}, {0.5, -0.5}}, // below
        {{-30, 71}, {0, 0.5}},     // left
        {{400, 71}, {1, 0.5}},     // right
        {{56, 98.5}, {0.25, 0}},   // inside: a quarter of the way up is 0
        {{188, 43.5}, {1, 1}},     // a quarter below the top is 1
    };
    for (const Row& row : rows) {
        const Point value = bezierValueAt(plot, row.pointer);
        EXPECT_DOUBLE_EQ(value.x, row.value.x) << row.pointer.x << ", " << row.pointer.y;
        EXPECT_DOUBLE_EQ(value.y, row.value.y) << row.pointer.x << ", " << row.pointer.y;
    }
}

TEST(EasingPresetTests, AHandleOnANamedEasingMakesACustomCurveFromItsPoints) {
    EXPECT_EQ(easingWithHandleAt(AnimationEasing::linear(), BezierHandleIndex::first, plot, {56, 98.5}),
              AnimationEasing::customBezier(0.25, 0, 1, 1));
    // Only the dragged handle changes. The first keeps easeIn's 0.42 and 0, and the second gets
    // (100 - 12) / 176 = 0.5 and the top value 1.5.
    EXPECT_EQ(easingWithHandleAt(AnimationEasing::easeIn(), BezierHandleIndex::second, plot, {100, -40}),
              AnimationEasing::customBezier(0.42, 0, 0.5, 1.5));
}

// Fields accept values the plot cannot show, so drawing holds them at the edge: a y of 2 is drawn
// at the top, where 1.5 lies.
TEST(EasingPresetTests, ValuesBeyondThePlotAreDrawnOnItsEdges) {
    const Point stored = bezierPlotPoint(plot, 0.3, 2);
    EXPECT_DOUBLE_EQ(stored.y, plot.minY());
    EXPECT_DOUBLE_EQ(stored.x, 12 + 0.3 * 176);
    EXPECT_DOUBLE_EQ(bezierPlotPoint(plot, -1, -1).y, plot.maxY());
    EXPECT_DOUBLE_EQ(bezierPlotPoint(plot, -1, -1).x, plot.minX());
    EXPECT_DOUBLE_EQ(bezierPlotPoint(plot, 0, 0).y, plot.maxY() - plot.height / 4);
    EXPECT_EQ(bezierPoints(AnimationEasing::linear()), (BezierControlPoints{0, 0, 1, 1}));
}

// The index counts x1, y1, x2, y2, so 0 and 2 are held from 0 to 1, and 1 and 3 from -1 to 2. That
// range for y is wider than the one a pointer can reach in the plot.
TEST(EasingPresetTests, FieldsHoldXWithinOneAndYWithinMinusOneAndTwo) {
    struct Row {
        std::size_t index;
        double typed;
        AnimationEasing stored;
    };
    const AnimationEasing start = AnimationEasing::customBezier(0.1, 0.2, 0.3, 0.4);
    const std::vector<Row> rows{
        {1, 3, AnimationEasing::customBezier(0.1, 2, 0.3, 0.4)},
        {1, -5, AnimationEasing::customBezier(0.1, -1, 0.3, 0.4)},
        {2, 1.5, AnimationEasing::customBezier(0.1, 0.2, 1, 0.4)},
        {0, -0.2, AnimationEasing::customBezier(0, 0.2, 0.3, 0.4)},
        {3, 1.25, AnimationEasing::customBezier(0.1, 0.2, 0.3, 1.25)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(easingWithFieldValue(start, row.index, row.typed), row.stored)
            << row.index << " " << row.typed;
    }
    // A named easing is first turned into its points, 0.42, 0, 1, 1, and then the last one is
    // replaced.
    EXPECT_EQ(easingWithFieldValue(AnimationEasing::easeIn(), 3, 0.5),
              AnimationEasing::customBezier(0.42, 0, 1, 0.5));
    EXPECT_DOUBLE_EQ(bezierPointValue(BezierControlPoints{0.1, 0.2, 0.3, 0.4}, 2), 0.3);
}

} // namespace
} // namespace zentik
