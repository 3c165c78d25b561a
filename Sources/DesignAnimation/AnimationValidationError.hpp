#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>

namespace zentik {

enum class AnimationValidationErrorKind {
    targetNotFound,
    emptyTracks,
    duplicateTrack,
    emptyKeyframes,
    invalidKeyframeTime,
    keyframesOutOfOrder,
};

// The first problem of an animation, from the validator or the resolver. Two errors are equal when kind and
// payload are equal; what() is the fixed English text with ids, property and time inserted.
class AnimationValidationError : public Error {
  public:
    static AnimationValidationError targetNotFound(AnimationID animationId, NodeID targetId);
    static AnimationValidationError emptyTracks(AnimationID animationId);
    static AnimationValidationError duplicateTrack(AnimationID animationId, AnimatableProperty property);
    static AnimationValidationError emptyKeyframes(AnimationID animationId, AnimatableProperty property);
    static AnimationValidationError invalidKeyframeTime(AnimationID animationId, AnimatableProperty property,
                                                        double time);
    static AnimationValidationError keyframesOutOfOrder(AnimationID animationId, AnimatableProperty property);

    AnimationValidationErrorKind kind() const noexcept { return kind_; }
    const AnimationID& animationId() const noexcept { return animationId_; }
    // targetNotFound only.
    const std::optional<NodeID>& targetId() const noexcept { return targetId_; }
    // Every kind but targetNotFound and emptyTracks.
    const std::optional<AnimatableProperty>& property() const noexcept { return property_; }
    // invalidKeyframeTime only.
    const std::optional<double>& time() const noexcept { return time_; }

    friend bool operator==(const AnimationValidationError& lhs, const AnimationValidationError& rhs) {
        return lhs.kind_ == rhs.kind_ && lhs.animationId_ == rhs.animationId_ &&
               lhs.targetId_ == rhs.targetId_ && lhs.property_ == rhs.property_ && lhs.time_ == rhs.time_;
    }

  private:
    AnimationValidationError(AnimationValidationErrorKind kind, AnimationID animationId,
                             std::optional<NodeID> targetId, std::optional<AnimatableProperty> property,
                             std::optional<double> time);

    AnimationValidationErrorKind kind_;
    AnimationID animationId_;
    std::optional<NodeID> targetId_;
    std::optional<AnimatableProperty> property_;
    std::optional<double> time_;
};

} // namespace zentik
