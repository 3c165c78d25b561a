#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/DesignAnimation.hpp"

namespace zentik {

// Evaluates animations at a moment. Stateless; the editor calls it for every animated node on each preview
// frame, so each evaluation does a bounded amount of work per track and allocates only the result.
struct AnimationResolver {
    // The value of every track at `time` seconds after the trigger (the delay still has to elapse). Throws
    // AnimationValidationError for missing tracks and for tracks failing the keyframe check; the target,
    // the timing and repeated properties are not examined (a later track of a property wins). The local time
    // is held within 0...duration; an unusable duration evaluates every track at time 0. Segments are eased
    // with the timing's easing; the keyframes' own easings are not used.
    ResolvedAnimationValues resolve(const DesignAnimation& animation, double time) const;
    // One track's value at `time` seconds after the animation's start, interpolated linearly, unchecked.
    // No keyframes give 0.
    double resolve(const AnimationTrack& track, double time) const;
    // A progress in 0...1 (beyond is held at the ends, not a number counts as 1) mapped through the curve.
    // Curves are solved by exactly 12 bisection steps; the result is not clamped, so overshooting curves
    // leave 0...1.
    double easedProgress(double progress, const AnimationEasing& easing) const;
};

} // namespace zentik
