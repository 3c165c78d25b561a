/*
 * Turns a gesture on the canvas into a new node made by the active tool. The tool and its options
 * yield an edit, the edit is dispatched, and the created node is then selected. Last, a one-shot
 * tool that is not sticky hands over to the next tool.
 */
#include "DuzaziDurOred/Session/Areas/CreationToolActions.hpp"

#include "DuzaziDurOred/Session/Areas/EditorChromeChoices.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolEdits.hpp"
#include "DuzaziDurOred/Session/Rules/CreationToolQueries.hpp"

namespace zentik {

std::optional<NodeID> performActiveTool(CreationToolWriter state, EditRoad changes, Point from, Point to,
                                        CanvasModifierKeys modifiers) {
    // A NaN or infinite coordinate is refused before any edit is built from it.
    if (!from.isFinite() || !to.isFinite()) {
        return std::nullopt;
    }
    // Read once, so the sticky check after the dispatch concerns the tool that made the node.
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
    // A sticky tool stays active for the next gesture; so does a tool for which no successor is
    // given.
    if (!state->chrome.stickyCreationTools.contains(tool)) {
        if (const std::optional<EditorTool> next = toolAfterOneShotCreation(state->chrome, tool)) {
            switchTool(state, *next);
        }
    }
    return created;
}

} // namespace zentik
