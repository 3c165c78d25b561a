/*
 * Connects the canvas's callbacks to the editor session, so that the canvas can report gestures
 * and menu actions without knowing the session. Edits run inside runDroppingError under a label
 * naming the action, while selecting and looking up a text node call the session directly. Most
 * callbacks pass their arguments straight on; an Alt-drag takes several session calls, first
 * duplicating, then moving the copies and selecting them.
 */
#include "DesignUI/Canvas/SessionCanvasCallbacks.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <algorithm>

namespace zentik {

namespace {

// The dragged ids without those whose ancestor is dragged too: copying the ancestor copies them already.
std::vector<NodeID> canvasCallTopmostIds(const EditorSession& session, const std::vector<NodeID>& ids) {
    std::vector<NodeID> topmost;
    for (const NodeID& id : ids) {
        const std::vector<NodeID> ancestors = session.ancestorIds(id, true);
        // With A, its child B and an unrelated C dragged, this keeps A and C in their given order;
        // B would otherwise be copied once inside A's copy and once more by itself.
        const bool ancestorDragged =
            std::any_of(ancestors.begin(), ancestors.end(), [&ids](const NodeID& ancestor) {
                return std::find(ids.begin(), ids.end(), ancestor) != ids.end();
            });
        if (!ancestorDragged) {
            topmost.push_back(id);
        }
    }
    return topmost;
}

// An Alt-drag: copies in place, then the copies move by the pointer's travel and end selected, the sources
// where they were. A copy that fails is skipped.
void canvasCallDuplicateAndMove(EditorSession& session, const std::vector<NodeID>& ids, Point start,
                                Point end) {
    if (ids.size() == 1) {
        std::optional<NodeID> copy;
        // Copying and moving are separate attempts: a failed copy leaves `copy` empty and nothing
        // is moved, while a failed move leaves the new copy lying on its source.
        runDroppingError("Duplicate node", [&] { copy = session.duplicateNode(ids.front(), {0, 0}); });
        if (copy) {
            runDroppingError("Move node", [&] { session.moveNodeOnCanvas(*copy, start, end); });
        }
        return;
    }
    std::vector<NodeID> copies;
    for (const NodeID& id : canvasCallTopmostIds(session, ids)) {
        // Each copy is attempted by itself, so that one failure does not stop the nodes after it
        // from being copied.
        runDroppingError("Duplicate node", [&] {
            if (std::optional<NodeID> copy = session.duplicateNode(id, {0, 0})) {
                copies.push_back(std::move(*copy));
            }
        });
    }
    // With no copies made, stopping here leaves the selection as it was instead of replacing it
    // with an empty one.
    if (copies.empty()) {
        return;
    }
    // One call moves all the copies together by the same travel.
    runDroppingError("Move nodes", [&] { session.moveNodesOnCanvas(copies, start, end); });
    // Selecting stands outside the move's attempt, so the copies are selected even when the move's
    // error was dropped.
    session.select(copies);
}

} // namespace

// Each callback holds the session by reference, so the session must outlive the returned callbacks
// and every copy of them.
CanvasCallbacks sessionCanvasCallbacks(EditorSession& session) {
    CanvasCallbacks callbacks;
    callbacks.onSelect = [&session](const std::optional<NodeID>& id) { session.select(id); };
    callbacks.onSelectMany = [&session](const std::vector<NodeID>& ids) { session.select(ids); };
    callbacks.onMoveNodes = [&session](const std::vector<NodeID>& ids, Point start, Point end) {
        runDroppingError("Move nodes", [&] { session.moveNodesOnCanvas(ids, start, end); });
    };
    callbacks.onDuplicateMoveNodes = [&session](const std::vector<NodeID>& ids, Point start, Point end) {
        canvasCallDuplicateAndMove(session, ids, start, end);
    };
    callbacks.onResizeNode = [&session](const NodeID& id, ResizeHandle handle, Point start, Point end,
                                        const std::optional<Rect>& previewed) {
        runDroppingError("Resize node", [&] {
            // The previewed frame already includes snapping, so using it leaves the node exactly
            // where the drag last showed it. Without one, the session works the frame out from the
            // pointer's start and end.
            if (previewed) {
                session.resizeNodeOnCanvas(id, handle, *previewed);
            } else {
                session.resizeNodeOnCanvas(id, handle, start, end);
            }
        });
    };
    callbacks.onUseActiveTool = [&session](Point start, Point end,
                                           CanvasModifierKeys modifiers) -> std::optional<NodeID> {
        // Declared outside the attempt so that it can be returned after an error: it then stays
        // empty, and the canvas learns that no node was made.
        std::optional<NodeID> created;
        runDroppingError("Use tool", [&] { created = session.performActiveTool(start, end, modifiers); });
        return created;
    };
    callbacks.onCreateComment = [&session](const CommentAnchor& anchor, const std::string& body) {
        runDroppingError("Create comment", [&] { session.createComment(anchor, body); });
    };
    callbacks.onSelectComment = [&session](const CommentID& id) { session.selectComment(id); };
    callbacks.onUpdateComment = [&session](const CommentID& id, const std::string& body) {
        runDroppingError("Update comment", [&] { session.updateCommentBody(id, body); });
    };
    callbacks.onAddCommentReply = [&session](const CommentID& id, const std::string& body) {
        // The canvas gives only the comment and the text, so the reply's author is filled in here.
        runDroppingError("Reply to comment", [&] { session.addCommentReply(id, body, canvasReplyAuthor); });
    };
    callbacks.onSetCommentStatus = [&session](const CommentID& id, CommentStatus status) {
        runDroppingError("Set comment status", [&] { session.setCommentStatus(id, status); });
    };
    callbacks.onDeleteComment = [&session](const CommentID& id) {
        runDroppingError("Delete comment", [&] { session.deleteComment(id); });
    };
    callbacks.onUpdateTextNode = [&session](const NodeID& id, const std::string& text) {
        runDroppingError("Update text", [&] { session.updateText(id, text); });
    };
    callbacks.onBeginTextEdit = [&session](Point point) { return session.editableTextNode(point); };
    callbacks.onDeleteSelection = [&session] {
        runDroppingError("Delete selection", [&] { session.deleteSelection(); });
    };
    // This acts on the node it is given, whatever is selected, unlike the callback above; the two
    // reorder callbacks below differ in the same way.
    callbacks.onDeleteNode = [&session](const NodeID& id) {
        runDroppingError("Delete node", [&] { session.deleteNode(id); });
    };
    callbacks.onReorderSelection = [&session](LayerOrderAction action) {
        runDroppingError("Reorder layers", [&] { session.reorderSelection(action); });
    };
    callbacks.onReorderNode = [&session](const NodeID& id, LayerOrderAction action) {
        runDroppingError("Reorder layer", [&] { session.reorderNode(id, action); });
    };
    callbacks.onUpdateImageTransform = [&session](const NodeID& id, const ImageTransform& transform) {
        runDroppingError("Crop image", [&] { session.updateImageTransform(id, transform); });
    };
    return callbacks;
}

} // namespace zentik
