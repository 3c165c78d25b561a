#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/CommandBus.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DuzaziDurOred/Session/SteppedIndex.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace zentik {

namespace {

// The place of `id` in `ids`; none when it is not there.
std::optional<std::int64_t> orderingIndexOf(const std::vector<NodeID>& ids, const NodeID& id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
        return std::nullopt;
    }
    return found - ids.begin();
}

} // namespace

std::vector<NodeID> EditorSession::reorderedSiblings(const std::vector<NodeID>& siblings,
                                                     const std::unordered_set<NodeID>& selected,
                                                     LayerOrderAction action) {
    const auto isChosen = [&selected](const NodeID& id) { return selected.contains(id); };
    std::vector<NodeID> order = siblings;
    switch (action) {
    case LayerOrderAction::bringToFront:
        std::stable_partition(order.begin(), order.end(), [&](const NodeID& id) { return !isChosen(id); });
        break;
    case LayerOrderAction::sendToBack:
        std::stable_partition(order.begin(), order.end(), isChosen);
        break;
    // One pass against the direction of travel, so a chosen run moves one place as a block and never jumps
    // over a chosen neighbour.
    case LayerOrderAction::bringForward:
        for (std::size_t k = order.size(); k >= 2; --k) {
            if (isChosen(order[k - 2]) && !isChosen(order[k - 1])) {
                std::swap(order[k - 2], order[k - 1]);
            }
        }
        break;
    case LayerOrderAction::sendBackward:
        for (std::size_t k = 1; k < order.size(); ++k) {
            if (isChosen(order[k]) && !isChosen(order[k - 1])) {
                std::swap(order[k], order[k - 1]);
            }
        }
        break;
    }
    return order;
}

void EditorSession::reorderSelection(LayerOrderAction action) {
    const std::vector<NodeID>& selected = state_.focus.selection.selectedNodeIds();
    std::vector<NodeID> reorderable;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(reorderable),
                 [this](const NodeID& id) { return canReorderNode(id); });
    reorderNodes(reorderable, action);
}

void EditorSession::reorderNode(const NodeID& id, LayerOrderAction action) {
    if (canReorderNode(id)) {
        reorderNodes({id}, action);
    }
}

void EditorSession::reorderNodes(const std::vector<NodeID>& ids, LayerOrderAction action) {
    // Groups by parent, in the order each parent first appears; a repeated id counts once.
    std::vector<NodeID> parentOrder;
    std::unordered_map<NodeID, std::unordered_set<NodeID>> chosenByParent;
    std::unordered_set<NodeID> seen;
    for (const NodeID& id : ids) {
        const DesignNode* node = state_.view.document.find(id);
        if (!seen.insert(id).second || node == nullptr || !node->parentId) {
            continue;
        }
        const auto [group, isNew] = chosenByParent.try_emplace(*node->parentId);
        if (isNew) {
            parentOrder.push_back(*node->parentId);
        }
        group->second.insert(id);
    }

    std::vector<AnyEditorCommand> commands;
    for (const NodeID& parentId : parentOrder) {
        const DesignNode* parent = state_.view.document.find(parentId);
        if (parent == nullptr) {
            continue;
        }
        std::vector<NodeID> order = reorderedSiblings(parent->children, chosenByParent.at(parentId), action);
        if (order != parent->children) {
            commands.emplace_back(ReorderSiblingsCommand(parentId, std::move(order)));
        }
    }
    if (!commands.empty()) {
        dispatch(Transaction("Reorder layers", std::move(commands)));
    }
}

void EditorSession::moveLayer(const NodeID& id, std::int64_t steps) {
    const DesignNode* node = state_.view.document.find(id);
    if (steps == 0 || node == nullptr || !node->parentId) {
        return;
    }
    const DesignNode* parent = state_.view.document.find(*node->parentId);
    const std::optional<std::int64_t> index = parent ? orderingIndexOf(parent->children, id) : std::nullopt;
    if (!index) {
        return;
    }
    const std::int64_t target =
        steppedIndex(*index, steps, static_cast<std::int64_t>(parent->children.size()));
    if (target != *index) {
        dispatch(ReorderNodeCommand(id, parent->id, target));
    }
}

void EditorSession::movePage(const NodeID& pageId, std::int64_t steps) {
    const std::optional<std::int64_t> index = orderingIndexOf(state_.view.document.pages, pageId);
    if (steps == 0 || !index) {
        return;
    }
    const std::int64_t target =
        steppedIndex(*index, steps, static_cast<std::int64_t>(state_.view.document.pages.size()));
    if (target == *index) {
        return;
    }
    // Copied: the id may name an entry of the page list the dispatch replaces.
    const NodeID movedPageId = pageId;
    dispatch(ReorderPageCommand(movedPageId, target));
    assign(state_.focus.activePageId, movedPageId, EditorSessionField::activePageId);
}

void EditorSession::movePageToIndex(const NodeID& pageId, std::int64_t index) {
    const std::optional<std::int64_t> current = orderingIndexOf(state_.view.document.pages, pageId);
    if (!current) {
        return;
    }
    const std::int64_t target =
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(state_.view.document.pages.size()) - 1);
    if (target == *current) {
        return;
    }
    const NodeID movedPageId = pageId;
    dispatch(ReorderPageCommand(movedPageId, target));
    assign(state_.focus.activePageId, movedPageId, EditorSessionField::activePageId);
}

} // namespace zentik
