#include "DesignInteraction/TreeWalk.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <span>
#include <vector>

namespace zentik {

namespace {

// Appends the node's row, without children, made in place.
LayerTreeItem& appendLayerRow(std::vector<LayerTreeItem>& rows, const DesignNode& node) {
    const AuthoredProperties& authored = node.authored;
    return rows.emplace_back(node.id, node.name, node.type, node.parentId, authored.layout.positioning,
                             authored.layout.direction, authored.isHidden, authored.isLocked);
}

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

// Makes every row in its final place: a row goes into the list its parent's row holds for its children.
// Each list is reserved for all the ids its node lists and never receives more rows than that, so it never
// moves, and the lists handed down as context stay valid for the whole walk.
struct LayerRowsBuilder {
    using Context = std::vector<LayerTreeItem>*;

    Context enter(const NodeID&, const DesignNode& node, Context siblings) {
        LayerTreeItem& row = appendLayerRow(*siblings, node);
        row.children.reserve(node.children.size());
        return &row.children;
    }
};

// The ids in the order the walk enters them, as their parents list them.
struct ListedIdsCollector {
    struct Context {};

    std::vector<NodeID> ids;

    Context enter(const NodeID& listedId, const DesignNode&, Context) {
        ids.push_back(listedId);
        return {};
    }
};

} // namespace

std::vector<LayerTreeItem> EditorSession::layerTree() const {
    std::vector<LayerTreeItem> pages;
    pages.reserve(state_.view.document.pages.size());
    LayerRowsBuilder builder;
    walkFirstPlaces(state_.view.document, state_.view.document.pages, &pages, builder);
    return pages;
}

std::vector<LayerTreeItem> EditorSession::pageItems() const {
    std::vector<LayerTreeItem> items;
    for (const NodeID& pageId : state_.view.document.pages) {
        if (const DesignNode* page = state_.view.document.find(pageId)) {
            appendLayerRow(items, *page);
        }
    }
    return items;
}

std::optional<NodeID> EditorSession::containingPageId(const NodeID& id) const {
    const DesignNode* node = state_.view.document.find(id);
    if (node == nullptr) {
        return std::nullopt;
    }
    if (listsPage(state_.view.document, id)) {
        return id;
    }
    // Each step goes to another node unless the parents form a cycle, which this bound ends.
    std::size_t stepsLeft = state_.view.document.nodesById.size();
    for (std::optional<NodeID> parentId = node->parentId; parentId && stepsLeft > 0; --stepsLeft) {
        if (listsPage(state_.view.document, *parentId)) {
            return parentId;
        }
        const DesignNode* parent = state_.view.document.find(*parentId);
        if (parent == nullptr) {
            return std::nullopt;
        }
        parentId = parent->parentId;
    }
    return std::nullopt;
}

std::vector<NodeID> EditorSession::subtreeNodeIds(const NodeID& rootId, const DesignDocument& document) {
    ListedIdsCollector collector;
    walkFirstPlaces(document, std::span<const NodeID>(&rootId, 1), {}, collector);
    return std::move(collector.ids);
}

} // namespace zentik
