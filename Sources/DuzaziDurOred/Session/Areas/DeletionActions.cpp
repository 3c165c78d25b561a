/*
 * Deletes nodes and pages, then brings the focus in line with what is left. Each operation asks
 * the deletion rules first and returns without a change when they refuse. Otherwise it dispatches
 * the command and adjusts the selection afterwards. Deleting a page also moves the active page and
 * the timeline.
 */
#include "DuzaziDurOred/Session/Areas/DeletionActions.hpp"

#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOred/Session/Areas/PageFocus.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/DeletionEdits.hpp"
#include "DuzaziDurOred/Session/Rules/DeletionQueries.hpp"

namespace zentik {

void deleteSelection(PageDeletionWriter state, EditRoad changes) {
    const std::vector<NodeID> targets = selectionDeletionTargets(*state);
    if (targets.empty()) {
        return;
    }
    const DesignNode* first = state->view.document.find(targets.front());
    // The first target decides: when it is a page, that page alone is deleted and the remaining
    // targets are not looked at.
    if (first != nullptr && first->type == NodeType::page) {
        deletePage(state, changes, targets.front());
        return;
    }
    const std::optional<EditorEdit> edit = deleteNodesEdit(state->view.document, targets);
    if (!edit) {
        return;
    }
    changes.dispatch(edit->change);
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                     EditorSessionField::selection);
}

void deletePage(PageDeletionWriter state, EditRoad changes, const NodeID& pageId) {
    if (!canDeletePage(*state, pageId)) {
        return;
    }
    // Built before the dispatch: its refresh already drops the page's nodes from beside a primary that stays.
    const EditorEdit edit = deletePageEdit(state->view.document, state->focus.selection, pageId);
    changes.dispatch(edit.change);
    state.applyFocus(
        edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = edit.activePageId; }));
    // Has to follow the focus change above, or the timeline would take over the page that was
    // active before it.
    copyActivePageIntoTimeline(state);
    // Only the presence of a selection in the edit counts: if there is one, the selection is
    // cleared, otherwise it stays.
    if (edit.selection) {
        state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                         EditorSessionField::selection);
    }
}

void deleteNode(NodeDeletionWriter state, EditRoad changes, const NodeID& id) {
    if (!canDeleteNode(*state, id)) {
        return;
    }
    // Copied: `id` may refer into the selection, which the dispatch repairs.
    const NodeID deletedId = id;
    changes.dispatch(DeleteNodeCommand(deletedId));
    // Takes out this one id, so other selected nodes stay selected.
    state.applyFocus(
        edited(state->focus, [&deletedId](EditorFocus& focus) { focus.selection.remove(deletedId); }));
}

} // namespace zentik
