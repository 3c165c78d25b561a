#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/NodeLifecycleCommands.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

std::vector<NodeID> EditorSession::ancestorIds(const NodeID& id, bool includingPage) const {
    const DesignNode* node = document_.find(id);
    if (node == nullptr) {
        return {};
    }
    std::unordered_set<NodeID> listedPages;
    if (!includingPage) {
        listedPages.insert(document_.pages.begin(), document_.pages.end());
    }
    std::vector<NodeID> ancestors;
    // A parent cycle would never end the walk; no chain is longer than the document has nodes.
    std::size_t stepsLeft = document_.nodesById.size();
    for (const DesignNode* parent = node->parentId ? document_.find(*node->parentId) : nullptr;
         parent != nullptr && stepsLeft > 0; --stepsLeft) {
        if (!listedPages.contains(parent->id)) {
            ancestors.push_back(parent->id);
        }
        parent = parent->parentId ? document_.find(*parent->parentId) : nullptr;
    }
    std::reverse(ancestors.begin(), ancestors.end());
    return ancestors;
}

bool EditorSession::hasAncestorAmong(const NodeID& id, const std::unordered_set<NodeID>& ids) const {
    const std::vector<NodeID> ancestors = ancestorIds(id, true);
    return std::any_of(ancestors.begin(), ancestors.end(),
                       [&ids](const NodeID& ancestor) { return ids.contains(ancestor); });
}

std::vector<NodeID> EditorSession::selectionDeletionTargets() const {
    const std::vector<NodeID>& selected = selection_.selectedNodeIds();
    if (selected.size() == 1) {
        const DesignNode* node = document_.find(selected.front());
        if (node != nullptr && node->type == NodeType::page) {
            return canDeletePage(node->id) ? selected : std::vector<NodeID>{};
        }
    }
    // Only deleted nodes shelter their descendants: a locked or depended-on ancestor that stays does not.
    std::vector<NodeID> deletable;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(deletable),
                 [this](const NodeID& id) { return canDeleteNode(id); });
    const std::unordered_set<NodeID> deletableSet(deletable.begin(), deletable.end());
    std::vector<NodeID> roots;
    std::copy_if(deletable.begin(), deletable.end(), std::back_inserter(roots),
                 [this, &deletableSet](const NodeID& id) { return !hasAncestorAmong(id, deletableSet); });
    return roots;
}

void EditorSession::deleteSelection() {
    const std::vector<NodeID> targets = selectionDeletionTargets();
    if (targets.empty()) {
        return;
    }
    const DesignNode* first = document_.find(targets.front());
    if (first != nullptr && first->type == NodeType::page) {
        deletePage(targets.front());
        return;
    }
    std::vector<AnyEditorCommand> commands;
    for (const NodeID& id : targets) {
        commands.emplace_back(DeleteNodeCommand(id));
    }
    dispatch(Transaction("Delete selection", std::move(commands)));
    editInPlace(selection_, EditorSessionField::selection,
                [](SelectionState& selection) { selection.clear(); });
}

void EditorSession::deletePage(const NodeID& pageId) {
    if (!canDeletePage(pageId)) {
        return;
    }
    const std::vector<NodeID> subtreeIds = subtreeNodeIds(pageId, document_);
    const auto listed = std::find(document_.pages.begin(), document_.pages.end(), pageId);
    const std::size_t oldIndex =
        listed == document_.pages.end() ? 0 : static_cast<std::size_t>(listed - document_.pages.begin());
    // Asked before the dispatch: its refresh already drops the page's nodes from beside a primary that stays.
    const bool heldPageNode = std::any_of(subtreeIds.begin(), subtreeIds.end(),
                                          [this](const NodeID& id) { return selection_.contains(id); });

    dispatch(DeleteNodeCommand(pageId));

    // The page that moved into the deleted one's place, or the new last page.
    const std::vector<NodeID>& pages = document_.pages;
    const std::optional<NodeID> nextPage =
        pages.empty() ? std::nullopt : std::optional<NodeID>(pages[std::min(oldIndex, pages.size() - 1)]);
    assign(activePageId_, nextPage, EditorSessionField::activePageId);
    copyActivePageIntoTimeline();
    if (heldPageNode) {
        editInPlace(selection_, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
    }
}

void EditorSession::deleteNode(const NodeID& id) {
    if (!canDeleteNode(id)) {
        return;
    }
    // Copied: `id` may refer into the selection, which the dispatch repairs.
    const NodeID deletedId = id;
    dispatch(DeleteNodeCommand(deletedId));
    assignEdited(selection_, EditorSessionField::selection,
                 [&deletedId](SelectionState& selection) { selection.remove(deletedId); });
}

} // namespace zentik
