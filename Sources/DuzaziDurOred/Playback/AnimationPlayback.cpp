/*
 * Turns resolved animation values into a node preview, and orders animations key by key, a later
 * key counting only when the earlier ones tie.
 */
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"

#include <cmath>

namespace zentik {

namespace {

// A NaN delay sorts after every number.
bool playbackDelayRunsEarlier(double left, double right) noexcept {
    if (std::isnan(left)) {
        return false;
    }
    // Left 0.5 against right NaN gives true, and swapped gives false.
    return std::isnan(right) || left < right;
}

} // namespace

EditorResolvedAnimationPreview animationPreview(const ResolvedAnimationValues& values) {
    // Scale falls back to 1, as 0 would shrink the node to nothing.
    return EditorResolvedAnimationPreview{
        .opacity = values[AnimatableProperty::opacity],
        .transformX = values[AnimatableProperty::transformX].value_or(0),
        .transformY = values[AnimatableProperty::transformY].value_or(0),
        .scale = values[AnimatableProperty::scale].value_or(1),
        .rotation = values[AnimatableProperty::rotation].value_or(0),
    };
}

bool PlaybackOrder::operator()(const DesignAnimation& left, const DesignAnimation& right) const noexcept {
    if (sortRank(left.trigger) != sortRank(right.trigger)) {
        return sortRank(left.trigger) < sortRank(right.trigger);
    }
    if (left.order != right.order) {
        return left.order < right.order;
    }
    // Asked both ways round, since one false may also mean a tie: two delays of 0.2, or two NaNs,
    // fail both tests and leave the decision to the id.
    if (playbackDelayRunsEarlier(left.timing.delay, right.timing.delay)) {
        return true;
    }
    if (playbackDelayRunsEarlier(right.timing.delay, left.timing.delay)) {
        return false;
    }
    return left.id < right.id;
}

} // namespace zentik
