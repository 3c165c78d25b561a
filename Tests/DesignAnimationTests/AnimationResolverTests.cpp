/*
 * Checks how an animation and a time become one value per animated property. The resolver
 * subtracts the delay, holds the result within the duration, finds the keyframe segment and
 * interpolates with the easing from the timing, not from the keyframes. The overload for a whole
 * animation refuses broken tracks by throwing; the one for a single track interpolates linearly
 * and checks nothing. Curve easing is a twelve-step bisection whose small error is part of the
 * expected results, so swapping in a more exact solver would break these tests.
 */
#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignAnimation/AnimationValidationError.hpp"
#include "Support/Numbers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zentik {
namespace {

using P = AnimatableProperty;
using test_support::infinity;
using test_support::nan;

// Builds a track from time and value pairs in the order given, without sorting, so that tests can
// pass unsorted or empty keys. All keys share one easing.
AnimationTrack track(P property, std::vector<std::pair<double, double>> keys,
                     const AnimationEasing& keyEasing = AnimationEasing::linear()) {
    AnimationTrack result{property, {}};
    for (const auto& [time, value] : keys) {
        result.keyframes.push_back(Keyframe{time, value, keyEasing});
    }
    return result;
}

// The node "absent" is never looked up, since resolving takes no document. The id "a1" is the one
// found in the expected error messages.
DesignAnimation animation(std::vector<AnimationTrack> tracks, double delay, double duration,
                          const AnimationEasing& easing = AnimationEasing::linear()) {
    return DesignAnimation(AnimationID("a1"), std::nullopt, NodeID("absent"), AnimationEffectKind::move,
                           AnimationTrigger::onClick, 0, AnimationTiming{delay, duration, easing},
                           std::move(tracks));
}

TEST(AnimationResolverTest, TimeIsMeasuredFromTheTriggerAndHeldWithinTheDuration) {
    const DesignAnimation subject = animation(
        {track(P::opacity, {{0, 0.2}, {1, 1}}), track(P::transformX, {{0.5, 10}, {1, 30}})}, 0.2, 1);
    struct Row {
        double time;
        double opacity;
        double transformX;
    };
    // With delay 0.2, time 0.95 is local 0.75. Opacity is then 0.2 + 0.75 * 0.8 = 0.8. The
    // transformX keys start at 0.5, so its progress is 0.25 / 0.5 = 0.5 and its value 20. At local
    // 0.5 and before, transformX holds its first value, 10.
    const std::vector<Row> rows = {
        {0.1, 0.2, 10},  // still in the delay
        {5, 1, 30},      // past the end: local time 1
        {0.7, 0.6, 10},  // local 0.5
        {0.95, 0.8, 20}, // local 0.75
        {nan, 1, 30},    // not a number: the values at the duration
        {-infinity, 0.2, 10}, {infinity, 1, 30},
    };
    const AnimationResolver resolver;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.time);
        const ResolvedAnimationValues values = resolver.resolve(subject, row.time);
        EXPECT_EQ(values.valuesByProperty.size(), 2U);
        EXPECT_NEAR(values[P::opacity].value(), row.opacity, 1e-12);
        EXPECT_NEAR(values[P::transformX].value(), row.transformX, 1e-12);
    }
}

// A duration that is zero, negative or NaN pins local time to 0. This wins over the rule for a NaN
// time, which would otherwise give the values at the duration.
TEST(AnimationResolverTest, AnUnusableDurationGivesTheValuesAtTimeZero) {
    const AnimationResolver resolver;
    for (double duration : {0.0, -2.0, nan}) {
        SCOPED_TRACE(duration);
        const DesignAnimation subject = animation({track(P::scale, {{0, 1}, {1, 2}})}, 0, duration);
        EXPECT_EQ(resolver.resolve(subject, 0.5)[P::scale], 1.0);
        EXPECT_EQ(resolver.resolve(subject, nan)[P::scale], 1.0);
    }
}

TEST(AnimationResolverTest, SegmentsAreEasedWithTheTimingsEasing) {
    struct Row {
        AnimationEasing easing;
        double expected;
    };
    // The easeInOut result is not 50. Its first midpoint, 0.5, already hits the target, but the
    // search goes on from below and ends at 0.5 - 1/4096, where the curve gives 0.49963379. Ease
    // in and ease out mirror each other, so their results add up to 100.
    const std::vector<Row> rows = {
        {AnimationEasing::linear(), 50},
        {AnimationEasing::easeInOut(), 49.963379},
        {AnimationEasing::easeIn(), 31.537668},
        {AnimationEasing::easeOut(), 68.462332},
    };
    const AnimationResolver resolver;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.easing.title());
        const DesignAnimation subject =
            animation({track(P::transformX, {{0, 0}, {1, 100}})}, 0, 1, row.easing);
        EXPECT_NEAR(resolver.resolve(subject, 0.5)[P::transformX].value(), row.expected, 1e-6);
    }
}

// The two animations differ only in the easing stored on their keyframes, so exact equality shows
// that it has no influence.
TEST(AnimationResolverTest, KeyframeEasingsAreIgnored) {
    const AnimationResolver resolver;
    const DesignAnimation plain = animation({track(P::opacity, {{0, 0}, {1, 1}}, AnimationEasing::linear())},
                                            0, 1, AnimationEasing::easeOut());
    const DesignAnimation keyed = animation({track(P::opacity, {{0, 0}, {1, 1}}, AnimationEasing::easeIn())},
                                            0, 1, AnimationEasing::easeOut());
    for (double time : {0.1, 0.25, 0.5, 0.9}) {
        EXPECT_EQ(resolver.resolve(plain, time), resolver.resolve(keyed, time)) << time;
    }
}

TEST(AnimationResolverTest, AnInteriorKeyUsesTheSegmentEndingThere) {
    // At 0.5 the first segment matches with progress 1, whose eased value falls just short of 1.
    const AnimationResolver resolver;
    const DesignAnimation subject =
        animation({track(P::transformY, {{0, 0}, {0.5, 50}, {1, 100}})}, 0, 1, AnimationEasing::easeIn());
    // Time 0.5 lies on the border of both segments, and the first match is used: 50 * 0.999999821
    // is 49.99999106. The last key is different: at its time the stored value comes back exactly,
    // without easing.
    EXPECT_NEAR(resolver.resolve(subject, 0.5)[P::transformY].value(), 49.99999106, 1e-8);
    EXPECT_EQ(resolver.resolve(subject, 1)[P::transformY], 100.0);
}

// Both tracks write to the same property and the second replaces the first: 5 + 0.5 * 2 = 6, with
// one entry in the result.
TEST(AnimationResolverTest, ALaterTrackOfTheSamePropertyWins) {
    const DesignAnimation subject =
        animation({track(P::opacity, {{0, 0}, {1, 1}}), track(P::opacity, {{0, 5}, {1, 7}})}, 0, 1);
    const ResolvedAnimationValues values = AnimationResolver().resolve(subject, 0.5);
    EXPECT_EQ(values.valuesByProperty.size(), 1U);
    EXPECT_EQ(values[P::opacity], 6.0);
}

TEST(AnimationResolverTest, OnlyTrackProblemsStopEvaluation) {
    const AnimationResolver resolver;
    struct Row {
        std::string label;
        DesignAnimation animation;
        std::string message;
    };
    // A valid first track does not hide a broken second one, even when both drive the same
    // property. Times appear in messages with a decimal part, so -1 becomes '-1.0'.
    const std::vector<Row> rows = {
        {"no tracks", animation({}, 0, 1), "Animation 'a1' must contain at least one track."},
        {"empty track", animation({track(P::opacity, {{0, 1}}), track(P::scale, {})}, 0, 1),
         "Animation 'a1' track 'scale' must contain keyframes."},
        {"bad time", animation({track(P::rotation, {{-1, 1}})}, 0, 1),
         "Animation 'a1' track 'rotation' has invalid time '-1.0'."},
        {"unsorted", animation({track(P::opacity, {{0.6, 1}, {0.5, 2}})}, 0, 1),
         "Animation 'a1' track 'opacity' keyframes must be sorted by time."},
        {"a broken later duplicate is still checked",
         animation({track(P::opacity, {{0, 1}}), track(P::opacity, {})}, 0, 1),
         "Animation 'a1' track 'opacity' must contain keyframes."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        try {
            resolver.resolve(row.animation, 0.5);
            ADD_FAILURE() << "resolved";
        } catch (const AnimationValidationError& error) {
            EXPECT_EQ(error.what(), row.message);
        }
    }
    // A missing target, a bad delay and repeated properties are not the resolver's concern.
    EXPECT_NO_THROW(
        resolver.resolve(animation({track(P::opacity, {{0, 1}}), track(P::opacity, {{0, 2}})}, -5, 1), 0));
}

TEST(AnimationResolverTest, EasedProgressFollowsTheTwelfthMidpoint) {
    struct Row {
        std::string label;
        double progress;
        AnimationEasing easing;
        double expected;
        double tolerance;
    };
    // At progress 1 the twelfth midpoint is 1 - 1/4096, where ease in gives about 1 - 3/4096², or
    // 0.999999821. At 0 the midpoint is 1/4096, hence the small positive result. Progress is held
    // within 0 to 1 and NaN counts as 1, but the eased value itself may pass 1, as bounce does.
    // Linear skips the search, so its tolerance is 0.
    const std::vector<Row> rows = {
        {"bounce overshoots", 0.5, AnimationEasing::bounce(), 1.087365, 1e-6},
        {"ease in of 1", 1, AnimationEasing::easeIn(), 0.999999821, 1e-9},
        {"ease in of 0", 0, AnimationEasing::easeIn(), 1.78785e-07, 1e-11},
        {"ease out of 1", 1, AnimationEasing::easeOut(), 0.99999982121, 1e-9},
        {"not a number counts as 1", nan, AnimationEasing::easeIn(), 0.999999821, 1e-9},
        {"above 1 is held at 1", 7, AnimationEasing::easeIn(), 0.999999821, 1e-9},
        {"linear below 0", -0.5, AnimationEasing::linear(), 0, 0},
        {"linear above 1", 2, AnimationEasing::linear(), 1, 0},
        {"linear not a number", nan, AnimationEasing::linear(), 1, 0},
        {"linear inside", 0.3, AnimationEasing::linear(), 0.3, 0},
    };
    const AnimationResolver resolver;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_NEAR(resolver.easedProgress(row.progress, row.easing), row.expected, row.tolerance);
    }
}

// The curve solved step by step as described: midpoint, compare, halve, twelve times; Y at the last midpoint.
double plainBisection(double progress, const BezierControlPoints& points) {
    // One coordinate of a cubic Bézier curve whose ends are fixed at 0 and 1. The start point's
    // term is zero and therefore left out.
    auto coordinate = [](double s, double c1, double c2) {
        return 3 * (1 - s) * (1 - s) * s * c1 + 3 * (1 - s) * s * s * c2 + s * s * s;
    };
    double low = 0;
    double high = 1;
    double s = 0;
    for (int step = 0; step < 12; ++step) {
        s = (low + high) * 0.5;
        // Equality moves the upper bound, so an exact hit does not end the search; later midpoints
        // approach it from below.
        if (coordinate(s, points.x1, points.x2) < progress) {
            low = s;
        } else {
            high = s;
        }
    }
    // Uses the last midpoint that was tested, not the middle of the interval left after it.
    // Halving once more would change the low digits and break the exact comparison.
    return coordinate(s, points.y1, points.y2);
}

TEST(AnimationResolverTest, EasedProgressMatchesAPlainBisectionBitForBit) {
    // Linear must stay out of this list, because its missing control points would make value()
    // throw. In the last curve x runs backwards around the middle, so several s can share one x
    // and the outcome depends on taking the same branches as the plain search.
    const std::vector<AnimationEasing> easings = {
        AnimationEasing::easeIn(),
        AnimationEasing::easeOut(),
        AnimationEasing::easeInOut(),
        AnimationEasing::enter(),
        AnimationEasing::exit(),
        AnimationEasing::smooth(),
        AnimationEasing::snappy(),
        AnimationEasing::bounce(),
        AnimationEasing::customBezier(0.9, -0.7, 0.1, 1.8),
        AnimationEasing::customBezier(1.3, 0.2, -0.4, 0.9),
    };
    const AnimationResolver resolver;
    for (const AnimationEasing& easing : easings) {
        const BezierControlPoints points = easing.controlPoints().value();
        for (int index = 0; index <= 4096; ++index) {
            // Dividing by 4096, a power of two, is exact, so both sides get the very same
            // progress. The fatal ASSERT_EQ ends the test at the first difference instead of
            // reporting thousands.
            const double progress = index / 4096.0;
            ASSERT_EQ(resolver.easedProgress(progress, easing), plainBisection(progress, points))
                << easing.title() << " " << points.x1 << " at " << progress;
        }
    }
}

TEST(AnimationResolverTest, ASingleTrackIsInterpolatedLinearlyWithoutChecks) {
    struct Row {
        std::string label;
        AnimationTrack track;
        double time;
        double expected;
    };
    // At time 1 the pairs (0, 1), (1, 1) and (1, 2) all fit, and the first gives 10. A NaN key
    // time fails both comparisons, so no pair fits and the first value, 1, is returned. Infinite
    // key times make progress infinity / infinity, which is NaN and counts as 1, giving 10.
    const std::vector<Row> rows = {
        {"no keyframes", track(P::opacity, {}), 0.5, 0},
        {"before the first", track(P::opacity, {{1, 10}, {2, 20}}), 0.5, 10},
        {"not a number", track(P::opacity, {{1, 10}, {2, 20}}), nan, 10},
        {"after the last", track(P::opacity, {{1, 10}, {2, 20}}), 3, 20},
        {"inside, keyframe easing ignored", track(P::opacity, {{1, 10}, {2, 20}}, AnimationEasing::easeIn()),
         1.25, 12.5},
        {"first matching pair", track(P::opacity, {{0, 0}, {1, 10}, {1, 50}, {2, 60}}), 1, 10},
        {"no pair matches", track(P::opacity, {{0, 1}, {nan, 2}, {4, 3}}), 2, 1},
        {"progress not a number counts as 1", track(P::opacity, {{-infinity, 0}, {infinity, 10}}), 0, 10},
    };
    const AnimationResolver resolver;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_DOUBLE_EQ(resolver.resolve(row.track, row.time), row.expected);
    }
}

} // namespace
} // namespace zentik
