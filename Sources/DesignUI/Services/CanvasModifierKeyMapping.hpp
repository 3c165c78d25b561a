#pragma once

#include "DesignInteraction/CanvasModifierKeys.hpp"

#include <Qt>

namespace zentik {

// The modifiers of one input event as the editor's flags: Shift, Alt as option and Ctrl as command; Meta is
// left out. Read from the event itself, so a click acts on the keys held when it happened.
CanvasModifierKeys canvasModifierKeys(Qt::KeyboardModifiers modifiers) noexcept;

} // namespace zentik
