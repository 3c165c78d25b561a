/*
 * Walks a track's keyframes once, in list order, and throws at the first one that breaks the
 * rules.
 */
#include "DesignAnimation/KeyframeCheck.hpp"

#include "DesignAnimation/AnimationValidationError.hpp"

#include <cmath>
#include <cstddef>

namespace zentik {

void checkKeyframes(const AnimationID& animationId, const AnimationTrack& track) {
    if (track.keyframes.empty()) {
        throw AnimationValidationError::emptyKeyframes(animationId, track.property);
    }
    for (std::size_t index = 0; index < track.keyframes.size(); ++index) {
        const double time = track.keyframes[index].time;
        // Must precede the order test: a time that is not a number compares false both ways and
        // would pass there unnoticed.
        if (!std::isfinite(time) || time < 0) {
            throw AnimationValidationError::invalidKeyframeTime(animationId, track.property, time);
        }
        // Times 0, 0.5, 0.5 pass; 0, 0.5, 0.3 fail at the third.
        if (index > 0 && time < track.keyframes[index - 1].time) {
            throw AnimationValidationError::keyframesOutOfOrder(animationId, track.property);
        }
    }
}

} // namespace zentik
