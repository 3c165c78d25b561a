/*
 * Reorders layers and pages by asking a rule for an edit and dispatching its change when one comes
 * back. A layer move ends there; a page move goes on to write the active page into the focus,
 * after the dispatch.
 */
#include "DuzaziDurOred/Session/Areas/LayerOrderActions.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/LayerEditPermissions.hpp"
#include "DuzaziDurOred/Session/Rules/LayerOrderEdits.hpp"

#include <algorithm>

namespace zentik {

void reorderSelection(const EditorState& state, EditRoad changes, LayerOrderAction action) {
    const std::vector<NodeID>& selected = state.focus.selection.selectedNodeIds();
    std::vector<NodeID> reorderable;
    // The selection is filtered, not refused: with three layers selected and one of them not
    // reorderable, the other two still go to the rule, in selection order.
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(reorderable),
                 [&state](const NodeID& id) { return canReorderNode(state, id); });
    if (const std::optional<EditorEdit> edit = reorderNodesEdit(state.view.document, reorderable, action)) {
        changes.dispatch(edit->change);
    }
}

void reorderNode(const EditorState& state, EditRoad changes, const NodeID& id, LayerOrderAction action) {
    if (!canReorderNode(state, id)) {
        return;
    }
    if (const std::optional<EditorEdit> edit = reorderNodesEdit(state.view.document, {id}, action)) {
        changes.dispatch(edit->change);
    }
}

void moveLayer(const EditorState& state, EditRoad changes, const NodeID& id, std::int64_t steps) {
    if (const std::optional<EditorEdit> edit = moveLayerEdit(state.view.document, id, steps)) {
        changes.dispatch(edit->change);
    }
}

void movePage(PageOrderWriter state, EditRoad changes, const NodeID& pageId, std::int64_t steps) {
    if (const std::optional<EditorEdit> edit = movePageEdit(state->view.document, pageId, steps)) {
        changes.dispatch(edit->change);
        // The page comes from the edit, not from pageId, and is written inside the check, so a
        // move that yields no edit leaves the active page as it was.
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = edit->activePageId; }));
    }
}

void movePageToIndex(PageOrderWriter state, EditRoad changes, const NodeID& pageId, std::int64_t index) {
    if (const std::optional<EditorEdit> edit = movePageToIndexEdit(state->view.document, pageId, index)) {
        changes.dispatch(edit->change);
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = edit->activePageId; }));
    }
}

} // namespace zentik
