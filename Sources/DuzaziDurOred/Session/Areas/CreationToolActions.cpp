#include "DuzaziDurOred/Session/Areas/CreationToolActions.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"

#include "DesignInteraction/CommentAnchorResolver.hpp"
#include "DuzaziDurOred/Session/Areas/CreationDefaults.hpp"
#include "DuzaziDurOred/Session/Areas/EditorChromeChoices.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"

namespace zentik {

namespace {

// How far from a node a comment gesture may start and still pin to it.
constexpr double creationCommentNearbyThreshold = 32;

} // namespace

std::optional<CommentAnchor> commentToolAnchor(const EditorState& state, Point from, Point to) {
    if (!from.isFinite() || !to.isFinite() || state.chrome.activeTool != EditorTool::comment) {
        return std::nullopt;
    }
    // A persistent tool: it stays, and a comment is no node. The comment reads "New comment" and is
    // pinned where the gesture points (a point, or the dragged region) and on the node there when there
    // is one; far-apart points can span a region too wide to write.
    if (!Point{to.x - from.x, to.y - from.y}.isFinite()) {
        return std::nullopt;
    }
    return CommentAnchorResolver{creationCommentNearbyThreshold}.anchor(from, to, state.view.document,
                                                                        *state.view.resolvedLayout);
}

std::optional<NodeID> performActiveTool(ObservedEditorState& state, DocumentChanges& changes, Point from,
                                        Point to, CanvasModifierKeys modifiers) {
    if (!from.isFinite() || !to.isFinite()) {
        return std::nullopt;
    }
    const EditorTool tool = state->chrome.activeTool;
    const CanvasGesture gesture{from, to, modifiers};
    std::optional<EditorEdit> edit;
    if (createsShapeOrText(tool)) {
        edit = createdNodeEdit(state->view.document, *state->view.resolvedLayout, state->focus.selection,
                               tool, creationOptions(state->chrome, tool), gesture);
    } else if (tool == EditorTool::image) {
        edit = imagePlaceholderEdit(state->view.document, *state->view.resolvedLayout, state->focus.selection,
                                    creationOptions(state->chrome, tool), gesture);
    }
    // Select, move and hand create nothing, nor does the comment tool (its comment is no node); neither does
    // a gesture without a finite rectangle.
    if (!edit) {
        return std::nullopt;
    }
    const NodeID created = edit->selection->front();
    changes.dispatch(edit->change);
    state.applyFocus(
        edited(state->focus, [&created](EditorFocus& focus) { focus.selection.select(created); }));
    if (!state->chrome.stickyCreationTools.contains(tool)) {
        if (const std::optional<EditorTool> next = toolAfterOneShotCreation(state->chrome, tool)) {
            switchTool(state, *next);
        }
    }
    return created;
}

} // namespace zentik
