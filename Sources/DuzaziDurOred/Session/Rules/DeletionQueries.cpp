/*
 * Decides, without changing anything, which nodes and pages of the editor's state may be deleted.
 * The node, page and selection checks share one test of the subtree against animations and
 * prototype flows, which runs last because it may walk the whole subtree. The selection's yes or
 * no is read off its target list, so the two answers cannot disagree.
 */
#include "DuzaziDurOred/Session/Rules/DeletionQueries.hpp"

#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <algorithm>
#include <cstddef>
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
    // Only the end a link leaves from counts here; a link that leads to a page is checked in
    // canDeletePage, through its action's page id.
    return std::any_of(state.stores.prototypes.flows.begin(), state.stores.prototypes.flows.end(),
                       [&subtree](const PrototypeFlow& flow) {
                           return std::any_of(flow.connections.begin(), flow.connections.end(),
                                              [&subtree](const PrototypeConnection& link) {
                                                  return subtree.contains(link.sourceId);
                                              });
                       });
}

namespace {

// canDeleteNode for the node stored under `id`, already looked up (null when there is none).
bool canDeleteFoundNode(const EditorState& state, const NodeID& id, const DesignNode* node) {
    // The null test must come first, since the tests after it read the node. The lock is read on
    // this node alone: a locked descendant does not keep its ancestor from being deleted.
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           !subtreeHasDependents(state, id);
}

} // namespace

bool canDeleteNode(const EditorState& state, const NodeID& id) {
    return canDeleteFoundNode(state, id, state.view.document.find(id));
}

bool canDeletePage(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    // Fewer than two pages refuses at once, so the last page stays and deletePageEdit has another
    // page to make active.
    if (state.view.document.pages.size() < 2 || node == nullptr || node->type != NodeType::page) {
        return false;
    }
    // A flow needs the page when it starts there or when one of its links leads there, even a link
    // from another page.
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
    // A page selected alone needs its own branch, because the loop below refuses every page.
    if (selected.size() == 1) {
        const DesignNode* node = state.view.document.find(selected.front());
        if (node != nullptr && node->type == NodeType::page) {
            return canDeletePage(state, node->id) ? selected : std::vector<NodeID>{};
        }
    }
    // All selected nodes are looked up in one batch: one by one, each lookup in a large document would wait
    // on memory in turn.
    std::vector<const DesignNode*> found(selected.size());
    // The results pair up with the ids by index, so the list is sized beforehand and a missing
    // node leaves a null that the loop refuses.
    state.view.document.findEach(selected, found.data());
    std::vector<NodeID> deletable;
    deletable.reserve(selected.size());
    // Refused ids are skipped one by one: a page, a locked node and a free rectangle selected
    // together give just the rectangle, if nothing depends on it.
    for (std::size_t index = 0; index < selected.size(); ++index) {
        if (canDeleteFoundNode(state, selected[index], found[index])) {
            deletable.push_back(selected[index]);
        }
    }
    return deletable;
}

} // namespace zentik
