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


} // namespace zentik
