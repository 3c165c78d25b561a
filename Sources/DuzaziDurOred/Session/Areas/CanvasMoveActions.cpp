/*
 * Turns canvas drags into document edits: the rules compute an edit from the document and its
 * resolved layout, and the result is dispatched as a change. The state is read but not written
 * here.
 */
#include "DuzaziDurOred/Session/Areas/CanvasMoveActions.hpp"

#include "DuzaziDurOred/Session/Rules/CanvasMoveEdits.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

namespace zentik {

void moveNodeOnCanvas(const EditorState& state, EditRoad changes, const NodeID& id, Point from, Point to) {
    moveNodesOnCanvas(state, changes, std::vector<NodeID>{id}, from, to);
}

void moveNodesOnCanvas(const EditorState& state, EditRoad changes, const std::vector<NodeID>& ids, Point from,
                       Point to) {
    // The resolved layout is dereferenced unchecked, so it must be present. When the rules yield
    // no edit, nothing is dispatched.
    if (const std::optional<EditorEdit> edit =
            canvasMoveEdit(state.view.document, *state.view.resolvedLayout, ids, from, to)) {
        changes.dispatch(edit->change);
    }
}

void resizeNodeOnCanvas(const EditorState& state, EditRoad changes, const NodeID& id, ResizeHandle handle,
                        Point from, Point to) {
    if (const std::optional<EditorEdit> edit =
            canvasResizeEdit(state.view.document, *state.view.resolvedLayout, id, handle, from, to)) {
        changes.dispatch(edit->change);
    }
}

// Takes the target frame directly instead of deriving it from two drag points; the handle is still
// passed to the rule.
void resizeNodeOnCanvas(const EditorState& state, EditRoad changes, const NodeID& id, ResizeHandle handle,
                        const Rect& frame) {
    if (const std::optional<EditorEdit> edit =
            canvasResizeToFrameEdit(state.view.document, *state.view.resolvedLayout, id, handle, frame)) {
        changes.dispatch(edit->change);
    }
}

} // namespace zentik
