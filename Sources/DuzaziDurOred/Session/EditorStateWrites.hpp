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

// ----- Animations -----
// The animation at `index` with the timing and its effect's own tracks for it, stored once the validator
// accepts it; throws with nothing changed.
void replaceAnimationTiming(ObservedEditorState& state, std::size_t index, const AnimationTiming& timing);

} // namespace zentik
