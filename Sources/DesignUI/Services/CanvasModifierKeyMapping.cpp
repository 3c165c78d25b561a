/*
 * Tests Shift, Alt and Ctrl independently, so held keys add up: Shift together with Ctrl puts both
 * shift and command into the returned set.
 */
#include "DesignUI/Services/CanvasModifierKeyMapping.hpp"

namespace zentik {

CanvasModifierKeys canvasModifierKeys(Qt::KeyboardModifiers modifiers) noexcept {
    CanvasModifierKeys keys;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        keys.insert(CanvasModifierKeys::shift);
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        keys.insert(CanvasModifierKeys::option);
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        keys.insert(CanvasModifierKeys::command);
    }
    return keys;
}

} // namespace zentik
