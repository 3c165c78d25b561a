#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/TreeWalk.hpp"
#include "DesignLayout/AddressMap.hpp"

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace zentik {

// The nodes a walk below a few roots has entered. It grows with the walk, so the subtree of one node in a
// large document costs that subtree, not a table the size of the document; a flat table, so a subtree of
// many nodes makes no allocation per node.
class EnteredSubtreeNodes {
  public:
    bool insert(const DesignNode* node) {
        bool& entered = nodes_[node];
        return !std::exchange(entered, true);
    }

  private:
    AddressMap<DesignNode, bool> nodes_;
};

// Whether the document's last passing integrity check was of this very version and found no child list
// naming a child twice: every node below the pages is then listed once by its one parent.
inline bool listsEachNodeOnce(const DesignDocument& document) {
    const TreeIntegrityProof& proof = document.integrityProof;
    if (!proof.holds() || !proof.childListsRepeatNothing() || !proof.provenPagesEqual(document.pages)) {
        return false;
    }
    const std::optional<NodeTable::ChangesSinceMark> changes =
        document.nodesById.changesSince(proof.nodesMark());
    if (!changes) {
        return false;
    }
    bool changed = false;
    changes->forEach([&changed](const NodeID&, const DesignNode*, const DesignNode*) { changed = true; });
    return !changed;
}

// Walks the trees below `roots` depth first, each node before its children and children in stored order.
// Ids that name no node are passed over, and so is a node met again (a repeated or cyclic entry), which
// therefore counts at its first place only, as in layout and drawing. Its own stack, so depth costs no call
// stack. `visitor.enter(listedId, node, context)` gets the context its parent's enter returned (the roots
// get `rootContext`) and returns the one for the node's children. `entered` holds the nodes entered so far:
// EnteredNodes sized to the document for a walk over whole pages, EnteredSubtreeNodes below a few roots.
template <class Visitor, class Entered>
void walkFirstPlaces(const DesignDocument& document, std::span<const NodeID> roots,
                     typename Visitor::Context rootContext, Visitor& visitor, Entered entered) {
    using Context = typename Visitor::Context;
    struct Pending {
        const NodeID* listedId;
        const DesignNode* node;
        Context context;
    };
    std::vector<Pending> pending;
    std::vector<const DesignNode*> found;
    // Pushed last to first, so the stack hands back the first first.
    const auto pushListed = [&](std::span<const NodeID> ids, const Context& context) {
        found.resize(ids.size());
        document.findEach(ids, found.data());
        for (std::size_t index = ids.size(); index-- > 0;) {
            if (found[index] != nullptr) {
                pending.push_back({&ids[index], found[index], context});
            }
        }
    };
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
