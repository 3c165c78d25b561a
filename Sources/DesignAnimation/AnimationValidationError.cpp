#include "DesignAnimation/AnimationValidationError.hpp"

#include "Platform/NumberText.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

using Kind = AnimationValidationErrorKind;

std::string description(Kind kind, const AnimationID& animationId, const std::optional<NodeID>& targetId,
                        const std::optional<AnimatableProperty>& property,
                        const std::optional<double>& time) {
    const std::string animation = "Animation '" + animationId.rawValue() + "'";
    const std::string track =
        property ? animation + " track '" + std::string(toText(*property)) + "'" : animation;
    switch (kind) {
    case Kind::targetNotFound:
        return animation + " targets missing node '" + targetId.value_or(NodeID()).rawValue() + "'.";
    case Kind::emptyTracks:
        return animation + " must contain at least one track.";
    case Kind::duplicateTrack:
        return animation + " has duplicate track '" + std::string(toText(property.value())) + "'.";
    case Kind::emptyKeyframes:
        return track + " must contain keyframes.";
    case Kind::invalidKeyframeTime:
        return track + " has invalid time '" + shortestTextWithPoint(time.value_or(0)) + "'.";
    case Kind::keyframesOutOfOrder:
        return track + " keyframes must be sorted by time.";
    }
    return animation + " is invalid.";
}

} // namespace

AnimationValidationError::AnimationValidationError(Kind kind, AnimationID animationId,
                                                   std::optional<NodeID> targetId,
                                                   std::optional<AnimatableProperty> property,
                                                   std::optional<double> time)
    : Error(description(kind, animationId, targetId, property, time)), kind_(kind),
      animationId_(std::move(animationId)), targetId_(std::move(targetId)), property_(property), time_(time) {
}

AnimationValidationError AnimationValidationError::targetNotFound(AnimationID animationId, NodeID targetId) {
    return {Kind::targetNotFound, std::move(animationId), std::move(targetId), std::nullopt, std::nullopt};
}

AnimationValidationError AnimationValidationError::emptyTracks(AnimationID animationId) {
    return {Kind::emptyTracks, std::move(animationId), std::nullopt, std::nullopt, std::nullopt};
}

AnimationValidationError AnimationValidationError::duplicateTrack(AnimationID animationId,
                                                                  AnimatableProperty property) {
    return {Kind::duplicateTrack, std::move(animationId), std::nullopt, property, std::nullopt};
}

AnimationValidationError AnimationValidationError::emptyKeyframes(AnimationID animationId,
                                                                  AnimatableProperty property) {
    return {Kind::emptyKeyframes, std::move(animationId), std::nullopt, property, std::nullopt};
}

AnimationValidationError AnimationValidationError::invalidKeyframeTime(AnimationID animationId,
                                                                       AnimatableProperty property,
                                                                       double time) {
    return {Kind::invalidKeyframeTime, std::move(animationId), std::nullopt, property, time};
}

AnimationValidationError AnimationValidationError::keyframesOutOfOrder(AnimationID animationId,
                                                                       AnimatableProperty property) {
    return {Kind::keyframesOutOfOrder, std::move(animationId), std::nullopt, property, std::nullopt};
}

} // namespace zentik
