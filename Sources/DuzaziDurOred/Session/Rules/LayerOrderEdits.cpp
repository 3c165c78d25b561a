/*
 * Builds the edits that reorder layers among their siblings and pages in the page list. Each edit
 * builder works out the new order or index from the document, which it only reads, and returns
 * nothing when that equals the present one. Moves of several nodes go through reorderedSiblings
 * and give one command per changed parent, while a single layer or page gets one target index. The
 * end of a children list is the front.
 */
#include "DuzaziDurOred/Session/Rules/LayerOrderEdits.hpp"

#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"
#include "DuzaziDurOred/Session/Rules/SteppedIndex.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace zentik {

namespace {

// The page made active once the reorder stands.
EditorEdit pageMoveEdit(const NodeID& pageId, std::int64_t target) {
    EditorEdit edit = singleCommandEdit(ReorderPageCommand(pageId, target));
    edit.activePageId = pageId;
    return edit;
}

} // namespace

std::vector<NodeID> reorderedSiblings(const std::vector<NodeID>& siblings,
                                      const std::unordered_set<NodeID>& chosen, LayerOrderAction action) {
    const auto isChosen = [&chosen](const NodeID& id) { return chosen.contains(id); };
    std::vector<NodeID> order = siblings;
    switch (action) {
    case LayerOrderAction::bringToFront:
        // The unchosen ids go first, so the chosen ones end up last. The partition must be stable
        // to keep the order within both groups: a, b, c, d with a and c chosen becomes b, d, a, c.
        std::stable_partition(order.begin(), order.end(), [&](const NodeID& id) { return !isChosen(id); });
        break;
    case LayerOrderAction::sendToBack:
        std::stable_partition(order.begin(), order.end(), isChosen);
        break;
    // One pass against the direction of travel, so a chosen run moves one place as a block and never jumps
    // over a chosen neighbour.
    case LayerOrderAction::bringForward:
        // With a and b chosen in a, b, c, d, b first swaps with c, then a with c, giving c, a, b,
        // d. Stopping at 2 keeps the unsigned k - 2 from wrapping, and lists of fewer than two ids
        // skip the loop.
        for (std::size_t k = order.size(); k >= 2; --k) {
            if (isChosen(order[k - 2]) && !isChosen(order[k - 1])) {
                std::swap(order[k - 2], order[k - 1]);
            }
        }
        break;
    case LayerOrderAction::sendBackward:
        // The mirror case: with c and d chosen in a, b, c, d, c passes b, then d passes b, giving
        // a, c, d, b.
        for (std::size_t k = 1; k < order.size(); ++k) {
            if (isChosen(order[k]) && !isChosen(order[k - 1])) {
                std::swap(order[k], order[k - 1]);
            }
        }
        break;
    }
    return order;
}

std::optional<EditorEdit> reorderNodesEdit(const DesignDocument& document, const std::vector<NodeID>& ids,
                                           LayerOrderAction action) {
    // The map has no dependable iteration order, so this list keeps the parents in order of first
    // appearance, which fixes the order of the commands.
    std::vector<NodeID> parentOrder;
    std::unordered_map<NodeID, std::unordered_set<NodeID>> chosenByParent;
    std::unordered_set<NodeID> seen;
    for (const NodeID& id : ids) {
        const DesignNode* node = document.find(id);
        // An id that names no node, or a node without a parent, has no siblings to move among and
        // is passed over without failing the rest.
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
        const DesignNode* parent = document.find(parentId);
        if (parent == nullptr) {
            continue;
        }
        std::vector<NodeID> order = reorderedSiblings(parent->children, chosenByParent.at(parentId), action);
        // A parent whose chosen children already stand where the action puts them gets no command.
        if (order != parent->children) {
            commands.emplace_back(ReorderSiblingsCommand(parentId, std::move(order)));
        }
    }
    // An empty transaction would be refused; nothing to change is no step at all.
    if (commands.empty()) {
        return std::nullopt;
    }
    return EditorEdit{Transaction("Reorder layers", std::move(commands)), std::nullopt, std::nullopt};
}

std::optional<EditorEdit> moveLayerEdit(const DesignDocument& document, const NodeID& id,
                                        std::int64_t steps) {
    const DesignNode* node = document.find(id);
    if (steps == 0 || node == nullptr || !node->parentId) {
        return std::nullopt;
    }
    const DesignNode* parent = document.find(*node->parentId);
    // No index comes back when the parent is missing or does not list the node, and then there is
    // nothing to move.
    const std::optional<std::int64_t> index = parent ? firstIndexOf(parent->children, id) : std::nullopt;
    if (!index) {
        return std::nullopt;
    }
    const std::int64_t target =
        steppedIndex(*index, steps, static_cast<std::int64_t>(parent->children.size()));
    if (target == *index) {
        return std::nullopt;
    }
    return singleCommandEdit(ReorderNodeCommand(id, parent->id, target));
}

std::optional<EditorEdit> movePageEdit(const DesignDocument& document, const NodeID& pageId,
                                       std::int64_t steps) {
    const std::optional<std::int64_t> index = firstIndexOf(document.pages, pageId);
    if (steps == 0 || !index) {
        return std::nullopt;
    }
    const std::int64_t target = steppedIndex(*index, steps, static_cast<std::int64_t>(document.pages.size()));
    if (target == *index) {
        return std::nullopt;
    }
    return pageMoveEdit(pageId, target);
}

std::optional<EditorEdit> movePageToIndexEdit(const DesignDocument& document, const NodeID& pageId,
                                              std::int64_t index) {
    const std::optional<std::int64_t> current = firstIndexOf(document.pages, pageId);
    if (!current) {
        return std::nullopt;
    }
    // An index of 9 in a list of three pages becomes 2, and -1 becomes 0. The page was found
    // above, so the list is not empty and the upper bound is at least 0, as std::clamp needs.
    const std::int64_t target =
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(document.pages.size()) - 1);
    if (target == *current) {
        return std::nullopt;
    }
    return pageMoveEdit(pageId, target);
}

} // namespace zentik
