/*
 * Checks the animation tracks that the session makes for an effect, a duration and an easing,
 * comparing them whole with a table of expected tracks.
 */
#include "Support/EditorSessionTestAccess.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zentik {
namespace {

TEST(EditorSessionEffectTracksTest, EachEffectHasItsTracksWithTwoKeyframes) {
    const AnimationEasing easing = AnimationEasing::customBezier(0.1, 0.2, 0.3, 0.4);
    // Builds an expected track with one keyframe at 0 and one at the end time, both carrying the
    // easing that is also passed to the call under test.
    const auto track = [&easing](AnimatableProperty property, double end, double from, double to) {
        return AnimationTrack{property, {Keyframe{0, from, easing}, Keyframe{end, to, easing}}};
    };
    struct Row {
        std::string name;
        AnimationEffectKind effect;
        double duration;
        std::vector<AnimationTrack> tracks;
    };
    // Durations of 0.01, NaN and -1 all have to end at 0.05. The expected tracks hold that number
    // and not the NaN, which would compare unequal even to itself.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Row> rows = {
        {"fade, too short",
         AnimationEffectKind::fade,
         0.01,
         {track(AnimatableProperty::opacity, 0.05, 0, 1)}},
        {"fade, NaN", AnimationEffectKind::fade, nan, {track(AnimatableProperty::opacity, 0.05, 0, 1)}},
        {"fade, negative", AnimationEffectKind::fade, -1, {track(AnimatableProperty::opacity, 0.05, 0, 1)}},
        {"slide",
         AnimationEffectKind::slide,
         0.6,
         {track(AnimatableProperty::opacity, 0.6, 0, 1), track(AnimatableProperty::transformY, 0.6, 24, 0)}},
        {"scale",
         AnimationEffectKind::scale,
         1.2,
         {track(AnimatableProperty::opacity, 1.2, 0, 1), track(AnimatableProperty::scale, 1.2, 0.88, 1)}},
        {"move", AnimationEffectKind::move, 0.05, {track(AnimatableProperty::transformX, 0.05, 32, 0)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Vector equality also fixes the order, so opacity comes first for slide and scale.
        EXPECT_EQ(EditorSessionTestAccess::tracks(row.effect, row.duration, easing), row.tracks);
    }
}

} // namespace
} // namespace zentik
