#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

namespace zentik {

// Focus kept sound after a change of content.

using SelectionRepairWriter = EditorStateWriter<EditorStatePart::focus>;
using RuntimeRepairWriter = EditorStateWriter<EditorStatePart::playback>;
using AnimationRepairWriter = EditorStateWriter<EditorStatePart::timeline>;

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it.
void dropMissingSelectedIds(SelectionRepairWriter state);
// A presentation or preview whose shown page is no longer listed ends.
void endRuntimesOnMissingPages(RuntimeRepairWriter state);
// The timeline drops a selected animation that is gone, then follows the selection.
void normalizeAnimationSelection(AnimationRepairWriter state);
// The timeline selects syncedSelectedAnimationId, dropping a tried easing.
void syncSelectedAnimationWithSelection(AnimationRepairWriter state);

} // namespace zentik
