#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignAnimation/AnimationKinds.hpp"
#include "DesignAnimation/DesignAnimation.hpp"

#include <vector>

// The keyframe tracks a new animation effect starts with.

namespace zentik {

// EditorSession::shortestEffectDuration.
inline constexpr double shortestEffectDuration = 0.05;

// The keyframe tracks of a new effect: two keyframes each, at 0 and at the duration (at least 0.05, NaN
// counting as 0.05), both with the easing; the opacity track first.
std::vector<AnimationTrack> tracks(AnimationEffectKind effect, double duration,
                                   const AnimationEasing& easing);

} // namespace zentik
