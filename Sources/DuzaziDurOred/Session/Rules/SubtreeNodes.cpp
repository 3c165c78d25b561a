/*
 * Lists a subtree by running the shared first-places walk with a collector that records each id as
 * it is entered. The node version builds on the id version, so both give the same nodes in the
 * same order.
 */
#include "DuzaziDurOred/Session/Rules/SubtreeNodes.hpp"

#include "DuzaziDurOred/Session/Rules/FirstPlacesWalk.hpp"

#include <utility>

namespace zentik {

namespace {

// The ids in the order the walk enters them, as their parents list them.
struct ListedIdsCollector {
    // The walk hands a context from parent to child; collecting ids needs none.
    struct Context {};

    std::vector<NodeID> ids;

    Context enter(const NodeID& listedId, const DesignNode&, Context) {
        ids.push_back(listedId);
        return {};
    }
};

} // namespace

std::vector<NodeID> subtreeNodeIds(const NodeID& rootId, const DesignDocument& document) {
    ListedIdsCollector collector;
    walkFirstPlaces(document, std::span<const NodeID>(&rootId, 1), {}, collector, EnteredSubtreeNodes());
    // A member of a local is not moved implicitly on return, so without the move the ids would be
    // copied.
    return std::move(collector.ids);
}

std::vector<DesignNode> subtreeNodes(const NodeID& rootId, const DesignDocument& document) {
    std::vector<DesignNode> nodes;
    for (const NodeID& id : subtreeNodeIds(rootId, document)) {
        // Dereferenced unchecked because the walk enters only ids that resolved to a node in this
        // same document. The result holds copies, independent of the document.
        nodes.push_back(*document.find(id));
    }
    return nodes;
}

} // namespace zentik
