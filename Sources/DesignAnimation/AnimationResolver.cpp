#include "DesignAnimation/AnimationResolver.hpp"

#include "DesignAnimation/AnimationValidationError.hpp"
#include "DesignAnimation/KeyframeCheck.hpp"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace zentik {

namespace {

constexpr int bisectionSteps = 12;

// Held within 0...1; not a number counts as 1.
double clampedProgress(double progress) {
    if (std::isnan(progress)) {
        return 1;
    }
    const double atMostOne = progress < 1 ? progress : 1.0;
    return atMostOne > 0 ? atMostOne : 0.0;
}

// The share of the segment from `start` to `end` that `time` has covered, before clamping. A zero-length
// segment divides by the smallest positive double instead of by zero.
double segmentProgress(double time, double start, double end) {
    const double length = end - start;
    const double smallest = std::numeric_limits<double>::denorm_min();
    return (time - start) / (length > smallest ? length : smallest);
}

// One coordinate of the cubic Bezier from 0 to 1 with inner control values c1 and c2:
// 3(1-s)^2 s c1 + 3(1-s) s^2 c2 + s^3, summed in that order. The bisection only asks for s = k / 4096, where
// 1 - s and every product of 3, s and 1 - s is exact in a double (at most 38 significant bits), so grouping
// those products for a shorter dependency chain changes no bit; only the products with c1 and c2 and the two
// sums round, and they keep their order.
double bezierCoordinate(double s, double c1, double c2) {
    const double u = 1 - s;
    const double us = u * s;
    return (3 * u) * us * c1 + us * (3 * s) * c2 + (s * s) * s;
}

// The animation's local time: the time since the delay ended, held within 0...duration. When that
// difference is not a number the local time is the duration; an unusable duration gives 0.
double localTime(double time, const AnimationTiming& timing) {
    const double sinceStart = time - timing.delay;
    const double bounded = std::isnan(sinceStart)
                               ? timing.duration
                               : (sinceStart < timing.duration ? sinceStart : timing.duration);
    return bounded > 0 ? bounded : 0.0;
}

// The index k of the first pair with time(k) <= time <= time(k+1), or none.
std::optional<std::size_t> segmentIndex(const std::vector<Keyframe>& keyframes, double time) {
    for (std::size_t index = 0; index + 1 < keyframes.size(); ++index) {
        if (keyframes[index].time <= time && time <= keyframes[index + 1].time) {
            return index;
        }
    }
    return std::nullopt;
}

// A checked track's value at a local time, its segments eased by `easing`.
double easedTrackValue(const AnimationResolver& resolver, const AnimationTrack& track, double local,
                       const AnimationEasing& easing) {
    const std::vector<Keyframe>& keyframes = track.keyframes;
    if (local <= keyframes.front().time) {
        return keyframes.front().value;
    }
    if (local >= keyframes.back().time) {
        return keyframes.back().value;
    }
    const std::optional<std::size_t> index = segmentIndex(keyframes, local);
    if (!index) {
        return keyframes.front().value;
    }
    const Keyframe& from = keyframes[*index];
    const Keyframe& to = keyframes[*index + 1];
    const double progress = clampedProgress(segmentProgress(local, from.time, to.time));
    return from.value + (to.value - from.value) * resolver.easedProgress(progress, easing);
}

} // namespace

ResolvedAnimationValues AnimationResolver::resolve(const DesignAnimation& animation, double time) const {
    if (animation.tracks.empty()) {
        throw AnimationValidationError::emptyTracks(animation.id);
    }
    for (const AnimationTrack& track : animation.tracks) {
        checkKeyframes(animation.id, track);
    }
    const double local = localTime(time, animation.timing);
    ResolvedAnimationValues result;
    for (const AnimationTrack& track : animation.tracks) {
        result.valuesByProperty.insert_or_assign(
            track.property, easedTrackValue(*this, track, local, animation.timing.easing));
    }
    return result;
}

double AnimationResolver::resolve(const AnimationTrack& track, double time) const {
    const std::vector<Keyframe>& keyframes = track.keyframes;
    if (keyframes.empty()) {
        return 0;
    }
    if (std::isnan(time) || time <= keyframes.front().time) {
        return keyframes.front().value;
    }
    if (time >= keyframes.back().time) {
        return keyframes.back().value;
    }
    const std::optional<std::size_t> index = segmentIndex(keyframes, time);
    if (!index) {
        return keyframes.front().value;
    }
    const Keyframe& from = keyframes[*index];
    const Keyframe& to = keyframes[*index + 1];
    const double progress = clampedProgress(segmentProgress(time, from.time, to.time));
    return from.value + progress * (to.value - from.value);
}

double AnimationResolver::easedProgress(double progress, const AnimationEasing& easing) const {
    const double target = clampedProgress(progress);
    const std::optional<BezierControlPoints> points = easing.controlPoints();
    if (!points) {
        return target;
    }
    // Exactly 12 bisection steps on 0...1, answering Y at the last midpoint evaluated. Each step evaluates
    // X at the midpoint and, alongside, at both midpoints the next step could take, so the unpredictable
    // comparison no longer waits for the next evaluation; the midpoints and results are those of the plain
    // bisection.
    double s = 0.5;
    double halfWidth = 0.25;
    double xAtS = bezierCoordinate(s, points->x1, points->x2);
    for (int step = 1; step < bisectionSteps; ++step) {
        const double lower = s - halfWidth;
        const double upper = s + halfWidth;
        const double xAtLower = bezierCoordinate(lower, points->x1, points->x2);
        const double xAtUpper = bezierCoordinate(upper, points->x1, points->x2);
        const bool below = xAtS < target;
        s = below ? upper : lower;
        xAtS = below ? xAtUpper : xAtLower;
        halfWidth *= 0.5;
    }
    return bezierCoordinate(s, points->y1, points->y2);
}

} // namespace zentik
