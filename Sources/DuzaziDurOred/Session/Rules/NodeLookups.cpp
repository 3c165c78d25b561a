/*
 * Looks up the primary selected node and a node's ancestors in the current document, giving an
 * empty result when the node is missing.
 */
#include "DuzaziDurOred/Session/Rules/NodeLookups.hpp"

#include "DesignDocument/AncestorWalk.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

std::optional<DesignNode> selectedNode(const EditorState& state) {
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    return primary ? state.view.document.node(*primary) : std::nullopt;
}

std::vector<NodeID> ancestorIds(const EditorState& state, const NodeID& id, bool includingPage) {
    const DesignNode* node = state.view.document.find(id);
    if (node == nullptr) {
        return {};
    }
    // With includingPage the set stays empty and filters nothing. Pages are told by the document's
    // page list, not by node type, so an ancestor that is not listed stays.
    std::unordered_set<NodeID> listedPages;
    if (!includingPage) {
        listedPages.insert(state.view.document.pages.begin(), state.view.document.pages.end());
    }
    std::vector<NodeID> ancestors = storedAncestorIds(state.view.document, id);
    std::erase_if(ancestors,
                  [&listedPages](const NodeID& ancestor) { return listedPages.contains(ancestor); });
    return ancestors;
}

} // namespace zentik
