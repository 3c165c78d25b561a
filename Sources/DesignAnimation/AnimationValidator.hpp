#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <vector>

namespace zentik {

// Decides whether animations fit a document. Stateless; every call throws the first problem it finds as an
// AnimationValidationError and changes nothing.
struct AnimationValidator {
    // In order: the target node exists; there is a track; the delay is finite and not negative and the
    // duration finite and positive (reported as an invalid time of the first track, with the duration as
    // time); each property has one track, and each track passes the keyframe check.
    void validate(const DesignAnimation& animation, const DesignDocument& document) const;
    // The animations in order; those after the first failing one are not examined.
    void validate(const std::vector<DesignAnimation>& animations, const DesignDocument& document) const;
};

} // namespace zentik
