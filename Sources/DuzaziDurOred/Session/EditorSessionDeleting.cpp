/*
 * Works out which nodes may be deleted, deletes them through dispatch, and then brings the focus
 * into line with what is left. A lone selected page follows the page rules and goes to deletePage,
 * which also moves the active page; other selections go out as a single edit, so they are recorded
 * in the history once. Focus changes come after the dispatch, because the edits are built from the
 * document and selection as they were before it.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/DeletingEdits.hpp"
#include "DuzaziDurOred/Session/PageFocus.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

std::vector<NodeID> EditorSession::ancestorIds(const NodeID& id, bool includingPage) const {
    const DesignNode* node = state_->view.document.find(id);
    if (node == nullptr) {
        return {};
    }
    // Stays empty when pages are wanted, so the erase below removes nothing. Pages are recognised
    // by the document's page list, not by node type.
    std::unordered_set<NodeID> listedPages;
    if (!includingPage) {
        listedPages.insert(state_->view.document.pages.begin(), state_->view.document.pages.end());
    }
    std::vector<NodeID> ancestors = storedAncestorIds(state_->view.document, id);
    std::erase_if(ancestors,
                  [&listedPages](const NodeID& ancestor) { return listedPages.contains(ancestor); });
    return ancestors;
}

std::vector<NodeID> selectionDeletionTargets(const EditorState& state) {
    const std::vector<NodeID>& selected = state.focus.selection.selectedNodeIds();
    // Only a page selected on its own is judged by canDeletePage. In a larger selection every node
    // goes through canDeleteNode, and those that fail are dropped while the rest keep their
    // selection order.
    if (selected.size() == 1) {
        const DesignNode* node = state.view.document.find(selected.front());
        if (node != nullptr && node->type == NodeType::page) {
            return canDeletePage(state, node->id) ? selected : std::vector<NodeID>{};
        }
    }
    std::vector<NodeID> deletable;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(deletable),
                 [&state](const NodeID& id) { return canDeleteNode(state, id); });
    return deletable;
}

void EditorSession::deleteSelection() {
    const std::vector<NodeID> targets = selectionDeletionTargets(*state_);
    if (targets.empty()) {
        return;
    }
    const DesignNode* first = state_->view.document.find(targets.front());
    if (first != nullptr && first->type == NodeType::page) {
        deletePage(targets.front());
        return;
    }
    const std::optional<EditorEdit> edit = deleteNodesEdit(state_->view.document, targets);
    if (!edit) {
        return;
    }
    // One dispatch for all targets, so a single undo step covers them. The selection is cleared
    // afterwards, since the nodes it named are gone.
    dispatch(edit->change);
    state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                      EditorSessionField::selection);
}

void EditorSession::deletePage(const NodeID& pageId) {
    if (!canDeletePage(pageId)) {
        return;
    }
    // Built before the dispatch: its refresh already drops the page's nodes from beside a primary that stays.
    const EditorEdit edit = deletePageEdit(state_->view.document, state_->focus.selection, pageId);
    dispatch(edit.change);
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = edit.activePageId; }));
    // Must follow the focus change: the timeline takes its page from the state, which until then
    // still names the old active page.
    copyActivePageIntoTimeline(state_);
    if (edit.selection) {
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
    }
}

// Removes only this node from the selection, unlike deleteSelection, which clears it; other
// selected nodes stay selected.
void EditorSession::deleteNode(const NodeID& id) {
    if (!canDeleteNode(id)) {
        return;
    }
    // Copied: `id` may refer into the selection, which the dispatch repairs.
    const NodeID deletedId = id;
    dispatch(DeleteNodeCommand(deletedId));
    state_.applyFocus(
        edited(state_->focus, [&deletedId](EditorFocus& focus) { focus.selection.remove(deletedId); }));
}

} // namespace zentik
