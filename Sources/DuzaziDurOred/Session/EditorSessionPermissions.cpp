/*
 * Answers what the document and the selection permit: deleting, reordering and batch editing. The
 * free functions decide from a given EditorState, and the session methods pass them the current
 * state or run them over the selected ids. Deletion has the strictest rules, because animations
 * and prototype links hold node ids that would otherwise name a node that is gone. The checks
 * change no state, so they can be asked at any time.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Session/SubtreeNodes.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

std::optional<DesignNode> EditorSession::selectedNode() const {
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    // The node is returned by value, so changing it does not change the document.
    return primary ? state_->view.document.node(*primary) : std::nullopt;
}

// True when an animation targets a node of the subtree or a prototype link starts from one. Links
// that lead to a page are left to canDeletePage.
bool subtreeHasDependents(const EditorState& state, const NodeID& rootId) {
    const std::vector<PrototypeFlow>& flows = state.stores.prototypes.flows;
    // Without animations or links nothing can depend on a node, and the subtree need not be walked.
    if (state.stores.animations.empty() &&
        std::all_of(flows.begin(), flows.end(),
                    [](const PrototypeFlow& flow) { return flow.connections.empty(); })) {
        return false;
    }
    const std::vector<NodeID> ids = subtreeNodeIds(rootId, state.view.document);
    // A set keeps the lookups cheap, since each animation and link may be tested against the
    // subtree.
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

// The whole subtree counts: a group cannot be deleted while an animation targets one of its
// children, even if nothing refers to the group itself.
bool canDeleteNode(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           !subtreeHasDependents(state, id);
}

bool EditorSession::canDeleteNode(const NodeID& id) const {
    // The qualifier selects the free function; without it the name would resolve to this method.
    return zentik::canDeleteNode(*state_, id);
}

bool canDeletePage(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    if (state.view.document.pages.size() < 2 || node == nullptr || node->type != NodeType::page) {
        return false;
    }
    // A flow needs the page as its starting page or as the destination of a link, wherever that
    // link starts. Links that start inside the page are found by subtreeHasDependents.
    const bool flowsNeedIt = std::any_of(
        state.stores.prototypes.flows.begin(), state.stores.prototypes.flows.end(),
        [&id](const PrototypeFlow& flow) {
            return flow.startingPageId == id ||
                   std::any_of(flow.connections.begin(), flow.connections.end(),
                               [&id](const PrototypeConnection& link) { return link.action.pageId() == id; });
        });
    return !flowsNeedIt && !subtreeHasDependents(state, id);
}

bool EditorSession::canDeletePage(const NodeID& id) const {
    return zentik::canDeletePage(*state_, id);
}

bool EditorSession::canDeleteSelection() const {
    return !selectionDeletionTargets(*state_).empty();
}

bool canReorderNode(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           node->parentId.has_value();
}

// One movable node is enough, in line with reorderSelection, which leaves the others out.
bool EditorSession::canReorderSelection() const {
    const std::vector<NodeID>& ids = state_->focus.selection.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(),
                       [this](const NodeID& id) { return canReorderNode(*state_, id); });
}

bool EditorSession::canBatchEditSelection() const {
    const std::vector<NodeID>& ids = state_->focus.selection.selectedNodeIds();
    // A locked node still counts here, unlike in canReorderNode.
    return std::any_of(ids.begin(), ids.end(), [this](const NodeID& id) {
        const DesignNode* node = state_->view.document.find(id);
        return node != nullptr && node->type != NodeType::page;
    });
}

} // namespace zentik
