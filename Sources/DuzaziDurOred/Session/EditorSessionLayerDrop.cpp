/*
 * Answers whether a layer may be dropped at a place and performs the drop, both from
 * layerDropEdit, so the check and the drop follow the same rules.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Session/LayerDropEdits.hpp"

namespace zentik {

bool EditorSession::canDropLayer(const NodeID& draggedId, const NodeID& targetId,
                                 LayerDropPlacement placement) const {
    try {
        return layerDropEdit(state_->view.document, *state_->view.resolvedLayout, draggedId, targetId,
                             placement)
            .has_value();
    } catch (const std::exception&) {
        // A failure counts as a refusal only here; dropLayer lets the same exception reach its
        // caller.
        return false;
    }
}

void EditorSession::dropLayer(const NodeID& draggedId, const NodeID& targetId, LayerDropPlacement placement) {
    const std::optional<EditorEdit> edit =
        layerDropEdit(state_->view.document, *state_->view.resolvedLayout, draggedId, targetId, placement);
    if (!edit) {
        return;
    }
    dispatch(edit->change);
    // An edit from layerDropEdit must carry a selection, which replaces the old one after the
    // change is dispatched.
    state_.applyFocus(edited(
        state_->focus, [&](EditorFocus& focus) { focus.selection = SelectionState(*edit->selection); }));
}

} // namespace zentik
