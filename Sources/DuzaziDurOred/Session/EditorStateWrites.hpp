#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/FocusRepair.hpp"
#include "DuzaziDurOred/Session/ObservedEditorState.hpp"

#include <cstddef>

// Writes of the editor's state that several of the session's operations share and that need nothing but the
// state, as free functions over the observed state; each is defined in the session file of its area.

namespace zentik {

// ----- Selection and page focus -----
// The node's listed page becomes the active one; nothing for a node on no listed page.
void followContainingPage(ObservedEditorState& state, const NodeID& id);
// The timeline shows the active page.
void copyActivePageIntoTimeline(ObservedEditorState& state);
// The timeline selects syncedSelectedAnimationId, dropping a tried easing.
void syncSelectedAnimationWithSelection(ObservedEditorState& state);

// No page active and the selection cleared, as a document without pages leaves them.
void clearPageFocus(ObservedEditorState& state);

// ----- The active document on disk -----
// Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its root
// but no longer names a document.
void detachWorkspaceDocument(ObservedEditorState& state);

// ----- Animations -----
// The animation at `index` with the timing and its effect's own tracks for it, stored once the validator
// accepts it; throws with nothing changed.
void replaceAnimationTiming(ObservedEditorState& state, std::size_t index, const AnimationTiming& timing);

} // namespace zentik
