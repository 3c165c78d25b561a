/*
 * Asks layerDropEdit for the edit a drop makes and, when there is one, dispatches its change and
 * then selects the node the edit names.
 */
#include "DuzaziDurOred/Session/Areas/LayerDropActions.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/LayerDropEdits.hpp"

namespace zentik {

void dropLayer(LayerDropWriter state, EditRoad changes, const NodeID& draggedId, const NodeID& targetId,
               LayerDropPlacement placement) {
    const std::optional<EditorEdit> edit =
        layerDropEdit(state->view.document, *state->view.resolvedLayout, draggedId, targetId, placement);
    if (!edit) {
        return;
    }
    // The change is dispatched before the focus is written, so the selection follows the document
    // change.
    changes.dispatch(edit->change);
    state.applyFocus(edited(state->focus,
                            [&](EditorFocus& focus) { focus.selection = SelectionState(*edit->selection); }));
}

} // namespace zentik
