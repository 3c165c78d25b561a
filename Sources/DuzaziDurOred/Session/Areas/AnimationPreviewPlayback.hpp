#pragma once

#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

// The animation preview's play head over the editor's state; none of it touches the animations, the history
// or the file.

namespace zentik {

// EditorSession's operations of the same names.
void setAnimationPreviewTime(ObservedEditorState& state, double time);
void restartAnimationPreview(ObservedEditorState& state);
void toggleAnimationPreviewPlayback(ObservedEditorState& state);
void advanceAnimationPreview(ObservedEditorState& state, double elapsed);
// Within 0 ... animationPreviewDuration; a negative or non-finite time counts as 0.
double clampedPreviewTime(const EditorState& state, double time);

} // namespace zentik
