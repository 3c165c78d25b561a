#include "DesignInteraction/TreeWalk.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <unordered_set>

namespace zentik {

namespace {

LayerTreeItem layerRowOf(const DesignNode& node) {
    const AuthoredProperties& authored = node.authored;
    return LayerTreeItem(node.id, node.name, node.type, node.parentId, authored.layout.positioning,
                         authored.layout.direction, authored.isHidden, authored.isLocked);
}

// Builds the nested rows as the walk enters and leaves nodes: a row stays open while its children are
// walked and then moves into its parent's row, or into the list of pages.
class LayerRowsBuilder {
  public:
    WalkControl enter(const WalkedNode& walked) {
        open_.push_back(layerRowOf(walked.node));
        return WalkControl::intoChildren;
    }
    WalkControl leave(const WalkedNode&) {
        LayerTreeItem row = std::move(open_.back());
        open_.pop_back();
        (open_.empty() ? pages_ : open_.back().children).push_back(std::move(row));
        return WalkControl::pastChildren;
    }
    std::vector<LayerTreeItem> takePages() { return std::move(pages_); }

  private:
    std::vector<LayerTreeItem> open_; // outermost first
    std::vector<LayerTreeItem> pages_;
};

} // namespace

std::vector<LayerTreeItem> EditorSession::layerTree() const {
    // The rows need no frames; a walk without layout finds none and asks for none.
    const ResolvedLayout withoutLayout;
    LayerRowsBuilder builder;
    TreeWalk(document_, withoutLayout, WalkOrder::listed, MissingChild::skip).run(builder);
    return builder.takePages();
}

std::vector<LayerTreeItem> EditorSession::pageItems() const {
    std::vector<LayerTreeItem> items;
    for (const NodeID& pageId : document_.pages) {
        if (const DesignNode* page = document_.find(pageId)) {
            items.push_back(layerRowOf(*page));
        }
    }
    return items;
}

std::optional<NodeID> EditorSession::containingPageId(const NodeID& id) const {
    const DesignNode* node = document_.find(id);
    if (node == nullptr) {
        return std::nullopt;
    }
    const std::unordered_set<NodeID> listedPages(document_.pages.begin(), document_.pages.end());
    if (listedPages.contains(id)) {
        return id;
    }
    // Each step goes to another node unless the parents form a cycle, which this bound ends.
    std::size_t stepsLeft = document_.nodesById.size();
    for (std::optional<NodeID> parentId = node->parentId; parentId && stepsLeft > 0; --stepsLeft) {
        if (listedPages.contains(*parentId)) {
            return parentId;
        }
        const DesignNode* parent = document_.find(*parentId);
        if (parent == nullptr) {
            return std::nullopt;
        }
        parentId = parent->parentId;
    }
    return std::nullopt;
}

std::vector<NodeID> EditorSession::subtreeNodeIds(const NodeID& rootId, const DesignDocument& document) {
    struct Listed {
        const NodeID* id; // as its parent lists it
        const DesignNode* node;
    };
    std::vector<NodeID> ids;
    const DesignNode* root = document.find(rootId);
    if (root == nullptr) {
        return ids;
    }
    EnteredNodes entered(document.nodesById.size());
    std::vector<Listed> pending{{&rootId, root}};
    while (!pending.empty()) {
        const Listed next = pending.back();
        pending.pop_back();
        // Only the first place of a repeated child counts: later ones come off the stack after it.
        if (!entered.insert(next.node)) {
            continue;
        }
        ids.push_back(*next.id);
        for (auto childId = next.node->children.rbegin(); childId != next.node->children.rend(); ++childId) {
            if (const DesignNode* child = document.find(*childId)) {
                pending.push_back({&*childId, child});
            }
        }
    }
    return ids;
}

} // namespace zentik
