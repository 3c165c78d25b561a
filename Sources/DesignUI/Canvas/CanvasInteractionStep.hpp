#pragma once

#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/CanvasViewState.hpp"

#include <optional>

namespace zentik {

// Whether the tool's pointer gestures go through the interaction reducer.
bool feedsInteractionReducer(EditorTool tool) noexcept;

// The gesture state and every gesture preview back at rest; the inline edit and the zoom stay.
void restGesture(CanvasViewState& state);

// The select and move tools' gestures: the reducer's steps stored in the view state.
class CanvasInteractionStepper {
  public:
    // One reducer step: stores its transition, the drag preview snapped as the session commits it, and gives
    // the action to carry out. A step that throws the document's or a drag's error rests the gesture (a
    // creation preview stays) and gives none.
    std::optional<CanvasInteractionAction> step(CanvasViewState& state, const CanvasInputs& inputs,
                                                const CanvasInteractionEvent& event) const;

  private:
    // Locked nodes can be clicked and dragged; pages are never hit.
    CanvasInteractionReducer reducer_{2, HitTestOptions{true, false}};
};

} // namespace zentik
