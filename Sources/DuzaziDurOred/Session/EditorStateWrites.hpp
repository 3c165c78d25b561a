#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/FocusRepair.hpp"
#include "DuzaziDurOred/Session/ObservedEditorState.hpp"
// The timeline following the selection, for the loading that still reaches it through this header.
#include "DuzaziDurOred/Session/SelectionFocus.hpp"

#include <cstddef>

// Writes of the editor's state that several of the session's operations share and that need nothing but the
// state, as free functions over the observed state; each is defined in the session file of its area.

namespace zentik {


// ----- The active document on disk -----
// Content from elsewhere must not be autosaved over the workspace's document: the workspace keeps its root
// but no longer names a document.
void detachWorkspaceDocument(ObservedEditorState& state);

} // namespace zentik
