#include "DuzaziDurOred/Session/Areas/DeletionActions.hpp"

#include "DesignCommands/NodeLifecycleCommands.hpp"
#include "DuzaziDurOred/Session/Areas/PageFocus.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Rules/DeletionEdits.hpp"
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

bool subtreeHasDependents(const EditorState& state, const NodeID& rootId) {
    const std::vector<PrototypeFlow>& flows = state.stores.prototypes.flows;
    // Without animations or links nothing can depend on a node, and the subtree need not be walked.
    if (state.stores.animations.empty() &&
        std::all_of(flows.begin(), flows.end(),
                    [](const PrototypeFlow& flow) { return flow.connections.empty(); })) {
        return false;
    }
    const std::vector<NodeID> ids = subtreeNodeIds(rootId, state.view.document);
    const std::unordered_set<NodeID> subtree(ids.begin(), ids.end());
    const bool targeted = std::any_of(
        state.stores.animations.begin(), state.stores.animations.end(),
        [&subtree](const DesignAnimation& animation) { return subtree.contains(animation.targetId); });
    if (targeted) {
        return true;
    }
    return std::any_of(state.stores.prototypes.flows.begin(), state.stores.prototypes.flows.end(),
                       [&subtree](const PrototypeFlow& flow) {
                           return std::any_of(flow.connections.begin(), flow.connections.end(),
                                              [&subtree](const PrototypeConnection& link) {
                                                  return subtree.contains(link.sourceId);
                                              });
                       });
}

bool canDeleteNode(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           !subtreeHasDependents(state, id);
}

bool canDeletePage(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    if (state.view.document.pages.size() < 2 || node == nullptr || node->type != NodeType::page) {
        return false;
    }
    const bool flowsNeedIt = std::any_of(
        state.stores.prototypes.flows.begin(), state.stores.prototypes.flows.end(),
        [&id](const PrototypeFlow& flow) {
            return flow.startingPageId == id ||
                   std::any_of(flow.connections.begin(), flow.connections.end(),
                               [&id](const PrototypeConnection& link) { return link.action.pageId() == id; });
        });
    return !flowsNeedIt && !subtreeHasDependents(state, id);
}

bool canDeleteSelection(const EditorState& state) {
    return !selectionDeletionTargets(state).empty();
}

std::vector<NodeID> selectionDeletionTargets(const EditorState& state) {
    const std::vector<NodeID>& selected = state.focus.selection.selectedNodeIds();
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

void deleteSelection(ObservedEditorState& state, DocumentChanges& changes) {
    const std::vector<NodeID> targets = selectionDeletionTargets(*state);
    if (targets.empty()) {
        return;
    }
    const DesignNode* first = state->view.document.find(targets.front());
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

void deletePage(ObservedEditorState& state, DocumentChanges& changes, const NodeID& pageId) {
    if (!canDeletePage(*state, pageId)) {
        return;
    }
    // Built before the dispatch: its refresh already drops the page's nodes from beside a primary that stays.
    const EditorEdit edit = deletePageEdit(state->view.document, state->focus.selection, pageId);
    changes.dispatch(edit.change);
    state.applyFocus(
        edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = edit.activePageId; }));
    copyActivePageIntoTimeline(state);
    if (edit.selection) {
        state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                         EditorSessionField::selection);
    }
}

void deleteNode(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id) {
    if (!canDeleteNode(*state, id)) {
        return;
    }
    // Copied: `id` may refer into the selection, which the dispatch repairs.
    const NodeID deletedId = id;
    changes.dispatch(DeleteNodeCommand(deletedId));
    state.applyFocus(
        edited(state->focus, [&deletedId](EditorFocus& focus) { focus.selection.remove(deletedId); }));
}

} // namespace zentik
