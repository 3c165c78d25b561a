#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/TreeWalk.hpp"

#include <span>
#include <vector>

namespace zentik {

// Walks the trees below `roots` depth first, each node before its children and children in stored order.
// Ids that name no node are passed over, and so is a node met again (a repeated or cyclic entry), which
// therefore counts at its first place only, as in layout and drawing. Its own stack, so depth costs no call
// stack. `visitor.enter(listedId, node, context)` gets the context its parent's enter returned (the roots
// get `rootContext`) and returns the one for the node's children.
template <class Visitor>
void walkFirstPlaces(const DesignDocument& document, std::span<const NodeID> roots,
                     typename Visitor::Context rootContext, Visitor& visitor) {
    using Context = typename Visitor::Context;
    struct Pending {
        const NodeID* listedId;
        const DesignNode* node;
        Context context;
    };
    std::vector<Pending> pending;
    // Pushed last to first, so the stack hands back the first first.
    const auto pushListed = [&document, &pending](std::span<const NodeID> ids, const Context& context) {
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
            if (const DesignNode* node = document.find(*id)) {
                pending.push_back({&*id, node, context});
            }
        }
    };
    EnteredNodes entered(document.nodesById.size());
    pushListed(roots, rootContext);
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (entered.insert(next.node)) {
            pushListed(next.node->children, visitor.enter(*next.listedId, *next.node, next.context));
        }
    }
}

} // namespace zentik
