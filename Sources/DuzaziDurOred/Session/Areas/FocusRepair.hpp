#pragma once

#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

namespace zentik {

// Focus kept sound after a change of content.

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it.
void dropMissingSelectedIds(ObservedEditorState& state);
// A presentation or preview whose shown page is no longer listed ends.
void endRuntimesOnMissingPages(ObservedEditorState& state);
// The timeline drops a selected animation that is gone, then follows the selection.
void normalizeAnimationSelection(ObservedEditorState& state);

} // namespace zentik
