#include "DesignDocument/AncestorWalk.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"
#include "DuzaziDurOred/Session/FirstPlacesWalk.hpp"

#include <vector>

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

} // namespace

std::vector<LayerTreeItem> EditorSession::layerTree() const {
    std::vector<LayerTreeItem> pages;
    pages.reserve(state_->view.document.pages.size());
    LayerRowsBuilder builder;
    walkFirstPlaces(state_->view.document, state_->view.document.pages, &pages, builder,
                    EnteredNodes(state_->view.document.nodesById.size()));
    return pages;
}

std::vector<LayerTreeItem> EditorSession::pageItems() const {
    std::vector<LayerTreeItem> items;
    for (const NodeID& pageId : state_->view.document.pages) {
        if (const DesignNode* page = state_->view.document.find(pageId)) {
            appendLayerRow(items, *page);
        }
    }
    return items;
}

std::optional<NodeID> containingPageId(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    if (node == nullptr) {
        return std::nullopt;
    }
    if (listsPage(state.view.document, id)) {
        return id;
    }
    return nearestAncestorId(state.view.document, id, [&state](const NodeID& parentId) {
        return listsPage(state.view.document, parentId);
    });
}

bool liesOnActivePage(const EditorState& state, const NodeID& id) {
    return containingPageId(state, id) == state.focus.activePageId;
}

} // namespace zentik
