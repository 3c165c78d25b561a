#pragma once

#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/TransientGesture.hpp"

#include <functional>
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
    // A drag's snap reads the line index of the inputs' layout that `lines` gives, where given: asked for
    // only by a step that drags, as making it costs a sort of the layout.
    std::optional<CanvasInteractionAction>
    step(TransientGesture& gesture, const CanvasInputs& inputs, const CanvasInteractionEvent& event,
         const std::function<const LayoutLineIndex*()>& lines = {}) const;

  private:
    // Locked nodes can be clicked and dragged; pages are never hit.
    CanvasInteractionReducer reducer_{2, HitTestOptions{true, false}};
};

} // namespace zentik
