/*
 * Checks one animation, or a list of them, against a document and throws at the first problem.
 * Whole-animation tests run first, then a single pass over the tracks looks for repeated
 * properties and hands each track to the shared keyframe check. Nothing is stored between calls.
 */
#include "DesignAnimation/AnimationValidator.hpp"

#include "DesignAnimation/AnimationValidationError.hpp"
#include "DesignAnimation/KeyframeCheck.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <cmath>
#include <cstddef>

namespace zentik {

namespace {

// The finite tests also reject values that are not a number. A delay of 0 passes, a duration of 0
// does not.
bool isUsableTiming(const AnimationTiming& timing) {
    const bool delayUsable = std::isfinite(timing.delay) && timing.delay >= 0;
    const bool durationUsable = std::isfinite(timing.duration) && timing.duration > 0;
    return delayUsable && durationUsable;
}

} // namespace

void AnimationValidator::validate(const DesignAnimation& animation, const DesignDocument& document) const {
    if (document.find(animation.targetId) == nullptr) {
        throw AnimationValidationError::targetNotFound(animation.id, animation.targetId);
    }
    if (animation.tracks.empty()) {
        throw AnimationValidationError::emptyTracks(animation.id);
    }
    // Has to follow the empty-tracks test, because the error takes its property from the first
    // track.
    if (!isUsableTiming(animation.timing)) {
        // The duration is reported even when the delay is the culprit.
        throw AnimationValidationError::invalidKeyframeTime(animation.id, animation.tracks.front().property,
                                                            animation.timing.duration);
    }
    // One flag per property, indexed by the enumerator's value, so the values must run from 0
    // without gaps.
    std::array<bool, allCases<AnimatableProperty>().size()> seen{};
    for (const AnimationTrack& track : animation.tracks) {
        bool& alreadySeen = seen[static_cast<std::size_t>(track.property)];
        // Tested before the keyframes: a repeated track without keyframes is reported as a
        // duplicate.
        if (alreadySeen) {
            throw AnimationValidationError::duplicateTrack(animation.id, track.property);
        }
        alreadySeen = true;
        checkKeyframes(animation.id, track);
    }
}

void AnimationValidator::validate(const std::vector<DesignAnimation>& animations,
                                  const DesignDocument& document) const {
    for (const DesignAnimation& animation : animations) {
        validate(animation, document);
    }
}

} // namespace zentik
