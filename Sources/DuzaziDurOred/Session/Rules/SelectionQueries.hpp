#pragma once

#include "DesignAnimation/AnimationID.hpp"

#include <optional>

// What the selection answers for the views that follow it.

namespace zentik {

struct EditorState;

// The animation the timeline selects after the selection changed: the timeline's animation while its target
// stays selected on the active page; else the primary node's first animation in playback order. None without
// a primary node or when the primary node is a page.
std::optional<AnimationID> syncedSelectedAnimationId(const EditorState& state);

} // namespace zentik
