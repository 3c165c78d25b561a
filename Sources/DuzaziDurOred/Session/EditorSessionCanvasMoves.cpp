/*
 * Turns moves and resizes on the canvas into document changes. Each method has an edit function
 * work out the change from the current document and resolved layout, then dispatches it. When that
 * function returns no edit, nothing is dispatched.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Session/CanvasMoveEdits.hpp"

namespace zentik {

void EditorSession::moveNodeOnCanvas(const NodeID& id, Point from, Point to) {
    // A single node takes the same path as a group, so both follow the same move rules.
    moveNodesOnCanvas(std::vector<NodeID>{id}, from, to);
}

void EditorSession::moveNodesOnCanvas(const std::vector<NodeID>& ids, Point from, Point to) {
    if (const std::optional<EditorEdit> edit =
            canvasMoveEdit(state_->view.document, *state_->view.resolvedLayout, ids, from, to)) {
        dispatch(edit->change);
    }
}

void EditorSession::resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, Point from, Point to) {
    if (const std::optional<EditorEdit> edit =
            canvasResizeEdit(state_->view.document, *state_->view.resolvedLayout, id, handle, from, to)) {
        dispatch(edit->change);
    }
}

// Takes the finished frame in place of a pointer's travel; the handle is still passed on to the
// edit.
void EditorSession::resizeNodeOnCanvas(const NodeID& id, ResizeHandle handle, const Rect& frame) {
    if (const std::optional<EditorEdit> edit =
            canvasResizeToFrameEdit(state_->view.document, *state_->view.resolvedLayout, id, handle, frame)) {
        dispatch(edit->change);
    }
}

} // namespace zentik
