/*
 * Turns an effect kind into its starting keyframes: a table gives the properties with their start
 * and end values, and tracks places them at time 0 and at the end time.
 */
#include "DuzaziDurOred/Session/Rules/AnimationEffectTracks.hpp"

namespace zentik {

namespace {

struct EffectTrackRow {
    AnimatableProperty property;
    double from;
    double to;
};

// A value outside the enumerators gives no rows, and so no tracks.
std::vector<EffectTrackRow> effectTrackRows(AnimationEffectKind effect) {
    switch (effect) {
    case AnimationEffectKind::fade:
        return {{AnimatableProperty::opacity, 0, 1}};
    case AnimationEffectKind::slide:
        return {{AnimatableProperty::opacity, 0, 1}, {AnimatableProperty::transformY, 24, 0}};
    case AnimationEffectKind::scale:
        return {{AnimatableProperty::opacity, 0, 1}, {AnimatableProperty::scale, 0.88, 1}};
    case AnimationEffectKind::move:
        return {{AnimatableProperty::transformX, 32, 0}};
    }
    return {};
}

} // namespace

std::vector<AnimationTrack> tracks(AnimationEffectKind effect, double duration,
                                   const AnimationEasing& easing) {
    // A comparison with NaN is false, so NaN takes the minimum too. A slide of 0.3 runs transformY
    // from 24 at 0 to 0 at 0.3.
    const double end = duration > shortestEffectDuration ? duration : shortestEffectDuration;
    std::vector<AnimationTrack> tracks;
    for (const EffectTrackRow& row : effectTrackRows(effect)) {
        tracks.push_back(
            AnimationTrack{row.property, {Keyframe{0, row.from, easing}, Keyframe{end, row.to, easing}}});
    }
    return tracks;
}

} // namespace zentik
