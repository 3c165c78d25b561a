#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DesignAnimation/DesignAnimation.hpp"

namespace zentik {

// The check every track gets from both the validator and the resolver: it has keyframes, and their times are
// finite, not negative (negative zero passes) and never decreasing; equal times are allowed. A keyframe's
// time test comes before its order test. Throws AnimationValidationError.
void checkKeyframes(const AnimationID& animationId, const AnimationTrack& track);

} // namespace zentik
