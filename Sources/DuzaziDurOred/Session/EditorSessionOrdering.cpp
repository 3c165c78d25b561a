/*
 * Changes the order of layers and pages. Each method asks an edit builder for a change against the
 * current document and dispatches it only when one comes back, so a move that yields no edit
 * leaves everything as it is. Page moves then also take the active page from the edit.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DuzaziDurOred/Session/OrderingEdits.hpp"

#include <algorithm>

namespace zentik {

void EditorSession::reorderSelection(LayerOrderAction action) {
    const std::vector<NodeID>& selected = state_->focus.selection.selectedNodeIds();
    std::vector<NodeID> reorderable;
    // Pages, locked nodes and nodes without a parent are filtered out first, so the rest of a
    // mixed selection can still move.
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(reorderable),
                 [this](const NodeID& id) { return canReorderNode(*state_, id); });
    if (const std::optional<EditorEdit> edit = reorderNodesEdit(state_->view.document, reorderable, action)) {
        dispatch(edit->change);
    }
}

void EditorSession::reorderNode(const NodeID& id, LayerOrderAction action) {
    if (!canReorderNode(*state_, id)) {
        return;
    }
    if (const std::optional<EditorEdit> edit = reorderNodesEdit(state_->view.document, {id}, action)) {
        dispatch(edit->change);
    }
}

void EditorSession::moveLayer(const NodeID& id, std::int64_t steps) {
    if (const std::optional<EditorEdit> edit = moveLayerEdit(state_->view.document, id, steps)) {
        dispatch(edit->change);
    }
}

void EditorSession::movePage(const NodeID& pageId, std::int64_t steps) {
    if (const std::optional<EditorEdit> edit = movePageEdit(state_->view.document, pageId, steps)) {
        dispatch(edit->change);
        // The edit names the page to make active, and the focus is set only after the new page
        // order has been dispatched.
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = edit->activePageId; }));
    }
}

void EditorSession::movePageToIndex(const NodeID& pageId, std::int64_t index) {
    if (const std::optional<EditorEdit> edit = movePageToIndexEdit(state_->view.document, pageId, index)) {
        dispatch(edit->change);
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = edit->activePageId; }));
    }
}

} // namespace zentik
