/*
 * Pins the JSON forms, titles and control points of animation easings. Reading accepts two forms
 * with different strictness: a plain string falls back to linear when it is not recognised, while
 * an object must name a known type and, for a custom curve, give its control points. Writing uses
 * the object form, which must read back to an equal easing.
 */
#include "DesignAnimation/AnimationEasing.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zentik {
namespace {

AnimationEasing readEasing(const Json& json) {
    return fromJSON<AnimationEasing>(JsonReader(json));
}

// Plain names are matched exactly, so "EaseIn" and the empty string become linear just like
// "bogus". A bare "customBezier" has no numbers and gets a default curve of 0.25, 0.1, 0.25, 1.
TEST(AnimationEasingTest, ReadsPlainNamesLenientlyAndObjectsByType) {
    struct Row {
        Json json;
        AnimationEasing expected;
    };
    // In the object form, x1 is ignored for a type that needs no points, and y values outside 0 to
    // 1, such as -2 and 3.5, are kept as given.
    const std::vector<Row> rows = {
        {"easeInOut", AnimationEasing::easeInOut()},
        {"easeIn", AnimationEasing::easeIn()},
        {"easeOut", AnimationEasing::easeOut()},
        {"customBezier", AnimationEasing::customBezier(0.25, 0.1, 0.25, 1.0)},
        {"linear", AnimationEasing::linear()},
        {"bogus", AnimationEasing::linear()},
        {"EaseIn", AnimationEasing::linear()},
        {"", AnimationEasing::linear()},
        {{{"type", "easeOut"}, {"x1", 5}}, AnimationEasing::easeOut()},
        {{{"type", "linear"}}, AnimationEasing::linear()},
        {{{"type", "customBezier"}, {"x1", 0.1}, {"y1", -2}, {"x2", 0.9}, {"y2", 3.5}},
         AnimationEasing::customBezier(0.1, -2, 0.9, 3.5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json.dump());
        EXPECT_EQ(readEasing(row.json), row.expected);
    }
}

// An unknown type is an error here, although the same word as a plain string reads as linear.
TEST(AnimationEasingTest, RefusesUnknownTypesAndIncompleteCurves) {
    struct Row {
        Json json;
        JsonReadErrorKind kind;
        std::string path;
        std::optional<std::string> key;
    };
    // Points are read in order and the first problem wins: with only x1 given, y1 is reported and
    // not x2. A missing key is reported with the path of its object and the key apart, whereas a
    // mistyped one is named by the path itself.
    const std::vector<Row> rows = {
        {{{"type", "bogus"}}, JsonReadErrorKind::dataCorrupted, "type", std::nullopt},
        {{{"type", "customBezier"}, {"x1", 0.1}}, JsonReadErrorKind::missingKey, "<root>", "y1"},
        {{{"type", "customBezier"}, {"x1", 0.1}, {"y1", "0"}},
         JsonReadErrorKind::typeMismatch,
         "y1",
         std::nullopt},
        {Json::object(), JsonReadErrorKind::missingKey, "<root>", "type"},
        {3, JsonReadErrorKind::typeMismatch, "<root>", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json.dump());
        try {
            readEasing(row.json);
            ADD_FAILURE() << "read";
        } catch (const JsonReadError& error) {
            EXPECT_EQ(error.errorCase(), row.kind);
            EXPECT_EQ(jsonPathText(error.path()), row.path);
            EXPECT_EQ(error.key(), row.key);
        }
    }
}

TEST(AnimationEasingTest, WritesTheObjectFormAndReadsItBack) {
    // A preset such as enter is written as its four numbers; its name is not stored.
    EXPECT_EQ(toJSON(AnimationEasing::enter()),
              (Json{{"type", "customBezier"}, {"x1", 0.0}, {"y1", 0.0}, {"x2", 0.2}, {"y2", 1.0}}));
    EXPECT_EQ(toJSON(AnimationEasing::easeIn()), (Json{{"type", "easeIn"}}));

    const std::vector<AnimationEasing> easings = {
        AnimationEasing::linear(),  AnimationEasing::easeIn(),
        AnimationEasing::easeOut(), AnimationEasing::easeInOut(),
        AnimationEasing::bounce(),  AnimationEasing::customBezier(-1, 2, 0.5, -3),
    };
    for (const AnimationEasing& easing : easings) {
        SCOPED_TRACE(easing.title());
        EXPECT_EQ(readEasing(toJSON(easing)), easing);
    }
}

// The presets are custom curves, so they share the title "Custom". Linear has no control points,
// and callers must handle the nullopt.
TEST(AnimationEasingTest, TitlesAndControlPoints) {
    struct Row {
        AnimationEasing easing;
        std::string title;
        std::optional<BezierControlPoints> points;
    };
    const std::vector<Row> rows = {
        {AnimationEasing::linear(), "Linear", std::nullopt},
        {AnimationEasing::easeIn(), "Ease In", BezierControlPoints{0.42, 0, 1, 1}},
        {AnimationEasing::easeOut(), "Ease Out", BezierControlPoints{0, 0, 0.58, 1}},
        {AnimationEasing::easeInOut(), "Ease In Out", BezierControlPoints{0.42, 0, 0.58, 1}},
        {AnimationEasing::enter(), "Custom", BezierControlPoints{0, 0, 0.2, 1}},
        {AnimationEasing::exit(), "Custom", BezierControlPoints{0.4, 0, 1, 1}},
        {AnimationEasing::smooth(), "Custom", BezierControlPoints{0.4, 0, 0.2, 1}},
        {AnimationEasing::snappy(), "Custom", BezierControlPoints{0.2, 0, 0, 1}},
        {AnimationEasing::bounce(), "Custom", BezierControlPoints{0.34, 1.56, 0.64, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(row.easing.title(), row.title);
        EXPECT_EQ(row.easing.controlPoints(), row.points);
    }
    // Both sides have the same control points, yet they differ because equality also looks at the
    // kind of easing.
    EXPECT_NE(AnimationEasing::customBezier(0.42, 0, 1, 1), AnimationEasing::easeIn());
}

} // namespace
} // namespace zentik
