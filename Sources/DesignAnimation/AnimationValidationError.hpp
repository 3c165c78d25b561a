/*
 * Defines the one exception type that animation checks throw, made of a case, a payload with the
 * offending ids and values, and a message built from the two. Errors are made through the static
 * factories, each of which fills exactly the payload fields its case uses; the constructor is
 * private to keep case and payload matched. The message code relies on that pairing.
 */
#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <utility>

namespace zentik {

// Adding a case needs three matching changes: a factory that fills the payload, a branch in the
// message function, and the payload field notes below.
enum class AnimationValidationErrorCase {
    targetNotFound,
    emptyTracks,
    duplicateTrack,
    emptyKeyframes,
    // Also thrown by the validator for an unusable delay or duration, so the time in the payload
    // is not necessarily that of a keyframe.
    invalidKeyframeTime,
    keyframesOutOfOrder,
};

// What an animation error names.
struct AnimationValidationErrorPayload {
    AnimationID animationId;
    std::optional<NodeID> targetId{};             // targetNotFound only
    std::optional<AnimatableProperty> property{}; // every case but targetNotFound and emptyTracks
    std::optional<double> time{};                 // invalidKeyframeTime only

    // Compares the time as a double, so a payload whose time is not a number is unequal even to
    // itself.
    friend bool operator==(const AnimationValidationErrorPayload&,
                           const AnimationValidationErrorPayload&) = default;
};

// The first problem of an animation, from the validator or the resolver; what() is the fixed English text
// with ids, property and time inserted.
class AnimationValidationError
    : public CaseError<AnimationValidationErrorCase, AnimationValidationErrorPayload> {
  public:
    static AnimationValidationError targetNotFound(AnimationID animationId, NodeID targetId) {
        return {Case::targetNotFound,
                {.animationId = std::move(animationId), .targetId = std::move(targetId)}};
    }
    static AnimationValidationError emptyTracks(AnimationID animationId) {
        return {Case::emptyTracks, {.animationId = std::move(animationId)}};
    }
    static AnimationValidationError duplicateTrack(AnimationID animationId, AnimatableProperty property) {
        return {Case::duplicateTrack, {.animationId = std::move(animationId), .property = property}};
    }
    static AnimationValidationError emptyKeyframes(AnimationID animationId, AnimatableProperty property) {
        return {Case::emptyKeyframes, {.animationId = std::move(animationId), .property = property}};
    }
    static AnimationValidationError invalidKeyframeTime(AnimationID animationId, AnimatableProperty property,
                                                        double time) {
        return {Case::invalidKeyframeTime,
                {.animationId = std::move(animationId), .property = property, .time = time}};
    }
    static AnimationValidationError keyframesOutOfOrder(AnimationID animationId,
                                                        AnimatableProperty property) {
        return {Case::keyframesOutOfOrder, {.animationId = std::move(animationId), .property = property}};
    }

  private:
    // Kept private so that new errors come from the factories, which pair each case with its
    // fields.
    AnimationValidationError(Case errorCase, Payload payload);
};

} // namespace zentik
