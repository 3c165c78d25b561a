#pragma once

#include "DesignUI/Canvas/CanvasController.hpp"

#include <utility>

namespace zentik {

// The canvas controller's private state for tests and benchmarks: a gesture no sequence of inputs reaches,
// such as a proposal the negotiator never makes, or one set up without the presses that lead to it.
struct CanvasControllerTestAccess {
    static void setGesture(CanvasController& controller, TransientGesture gesture) {
        controller.state_.gesture = std::move(gesture);
    }
};

} // namespace zentik
