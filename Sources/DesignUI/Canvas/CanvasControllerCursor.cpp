/*
 * Remembers the pointer's last document point until it leaves the canvas, and hands delete
 * requests to the callback.
 */
#include "DesignUI/Canvas/CanvasController.hpp"

namespace zentik {

void CanvasController::cursorMoved(Point point) {
    state_.cursorDocumentPoint = point;
}

void CanvasController::cursorExited() {
    state_.cursorDocumentPoint.reset();
}

void CanvasController::deleteSelection() const {
    if (callbacks_.onDeleteSelection) {
        callbacks_.onDeleteSelection();
    }
}

} // namespace zentik
