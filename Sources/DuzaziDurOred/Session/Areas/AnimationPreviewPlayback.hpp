#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

// The animation preview's play head over the editor's state; none of it touches the animations, the history
// or the file. Where the play head may stand is in Rules/AnimationPreviewTime.

namespace zentik {

using AnimationPreviewWriter = EditorStateWriter<EditorStatePart::timeline>;

// EditorSession's operations of the same names.
void setAnimationPreviewTime(AnimationPreviewWriter state, double time);
void restartAnimationPreview(AnimationPreviewWriter state);
void toggleAnimationPreviewPlayback(AnimationPreviewWriter state);
void advanceAnimationPreview(AnimationPreviewWriter state, double elapsed);

} // namespace zentik
