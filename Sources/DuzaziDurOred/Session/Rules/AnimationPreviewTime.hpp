#pragma once

// Where the animation preview's play head may stand.

namespace zentik {

struct EditorState;

// Within 0 ... animationPreviewDuration; a negative or non-finite time counts as 0.
double clampedPreviewTime(const EditorState& state, double time);

} // namespace zentik
