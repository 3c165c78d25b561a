#include "DuzaziDurOred/Session/Rules/DocumentLayerTree.hpp"

#include "DuzaziDurOred/Session/Rules/FirstPlacesWalk.hpp"

#include <cstddef>
#include <span>
#include <utility>

namespace zentik {

namespace {

// Appends the node's row, without children, made in place.
LayerTreeItem& appendLayerRow(std::vector<LayerTreeItem>& rows, const DesignNode& node) {
    return rows.emplace_back(node);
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

// The lines of a node that its row copies and the walk reads.
void prefetchRowFields(const DesignNode* node) noexcept {
    __builtin_prefetch(&node->id);
    __builtin_prefetch(&node->name);
    __builtin_prefetch(&node->parentId);
    __builtin_prefetch(&node->children);
    __builtin_prefetch(&node->authored.layout.positioning);
    __builtin_prefetch(&node->authored.isHidden);
}

// The nodes entered by a walk over whole pages of a document that listsEachNodeOnce: a node below the pages
// is met once, at its one parent's entry, so only a page (the one kind of node without parent) can be met
// again, when the page list names it twice.
class EnteredPages {
  public:
    bool insert(const DesignNode* node) { return node->parentId || pages_.insert(node); }

  private:
    EnteredSubtreeNodes pages_;
};

// A node found under its parent's list, and the list its row goes into.
struct PlacedNode {
    const DesignNode* node;
    std::vector<LayerTreeItem>* siblings;
};

// The rows of a document that listsEachNodeOnce, made one level at a time. No node is met twice, so a row's
// place does not depend on the order of the walk; taking a level at a time, the next nodes to read are
// known ahead and their lines asked for early, where a depth-first walk learns each from the node before it.
// A panel's tree is read right after a load, with little of the document still cached.
void appendRowsLevelByLevel(const DesignDocument& document, std::vector<LayerTreeItem>& pages) {
    std::vector<PlacedNode> level;
    std::vector<PlacedNode> next;
    std::vector<const DesignNode*> found;
    const auto placeListed = [&](std::span<const NodeID> ids, std::vector<LayerTreeItem>* siblings) {
        found.resize(ids.size());
        document.findEach(ids, found.data());
        for (const DesignNode* node : found) {
            if (node != nullptr) {
                next.push_back({node, siblings});
            }
        }
    };
    placeListed(document.pages, &pages);
    EnteredPages entered;
    while (!next.empty()) {
        std::swap(level, next);
        next.clear();
        for (std::size_t index = 0; index < level.size(); ++index) {
            if (index + prefetchDistance < level.size()) {
                prefetchRowFields(level[index + prefetchDistance].node);
            }
            const PlacedNode placed = level[index];
            if (!entered.insert(placed.node)) {
                continue;
            }
            LayerTreeItem& row = appendLayerRow(*placed.siblings, *placed.node);
            row.children.reserve(placed.node->children.size());
            placeListed(placed.node->children, &row.children);
        }
    }
}

} // namespace

std::vector<LayerTreeItem> layerTree(const DesignDocument& document) {
    std::vector<LayerTreeItem> pages;
    pages.reserve(document.pages.size());
    if (listsEachNodeOnce(document)) {
        appendRowsLevelByLevel(document, pages);
    } else {
        LayerRowsBuilder builder;
        walkFirstPlaces(document, document.pages, &pages, builder, EnteredNodes(document.nodesById.size()));
    }
    return pages;
}

std::vector<LayerTreeItem> pageItems(const DesignDocument& document) {
    std::vector<LayerTreeItem> items;
    for (const NodeID& pageId : document.pages) {
        if (const DesignNode* page = document.find(pageId)) {
            appendLayerRow(items, *page);
        }
    }
    return items;
}

} // namespace zentik
