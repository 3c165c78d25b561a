#pragma once

#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/TransientGesture.hpp"

#include <optional>

namespace zentik {

// Whether the tool's pointer gestures go through the interaction reducer.
bool feedsInteractionReducer(EditorTool tool) noexcept;

// The select and move tools' gestures: the reducer's steps stored as the canvas gesture.
class CanvasInteractionStepper {
  public:
    // One reducer step: stores the gesture its transition makes, the drag preview snapped as the session
    // commits it, and gives the action to carry out. A resize keeps its preview and guides; a step that ends
    // at rest leaves a creation or crop gesture, which the reducer does not run. A step that throws the
    // document's or a drag's error rests the gesture (a creation or crop gesture stays) and gives none.
    std::optional<CanvasInteractionAction> step(TransientGesture& gesture, const CanvasInputs& inputs,
                                                const CanvasInteractionEvent& event) const;

  private:
    // Locked nodes can be clicked and dragged; pages are never hit.
    CanvasInteractionReducer reducer_{2, HitTestOptions{true, false}};
};

} // namespace zentik
