/*
 * Turns an animation error's case and payload into its English message and hands both to the
 * CaseError base, with the function that words them.
 */
#include "DesignAnimation/AnimationValidationError.hpp"

#include "Platform/NumberText.hpp"

#include <string>

namespace zentik {

namespace {

using Case = AnimationValidationErrorCase;

std::string description(Case errorCase, const AnimationValidationErrorPayload& payload) {
    const std::string animation = "Animation '" + payload.animationId.rawValue() + "'";
    // Names the track when the payload has a property and falls back to the animation alone
    // otherwise, so the keyframe messages never read an empty optional.
    const std::string track =
        payload.property ? animation + " track '" + std::string(toText(*payload.property)) + "'" : animation;
    switch (errorCase) {
    case Case::targetNotFound:
        return animation + " targets missing node '" + payload.targetId.value_or(NodeID()).rawValue() + "'.";
    case Case::emptyTracks:
        return animation + " must contain at least one track.";
    case Case::duplicateTrack:
        // Unlike the other optional fields, this one is read without a fallback: value() throws on
        // an empty optional, so the duplicateTrack factory has to set the property.
        return animation + " has duplicate track '" + std::string(toText(payload.property.value())) + "'.";
    case Case::emptyKeyframes:
        return track + " must contain keyframes.";
    case Case::invalidKeyframeTime:
        return track + " has invalid time '" + shortestTextWithPoint(payload.time.value_or(0)) + "'.";
    case Case::keyframesOutOfOrder:
        return track + " keyframes must be sorted by time.";
    }
    // Reached only for a value outside the enumerators, since each case above returns.
    return animation + " is invalid.";
}

} // namespace

AnimationValidationError::AnimationValidationError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
