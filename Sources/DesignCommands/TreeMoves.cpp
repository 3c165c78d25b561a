#include "DesignCommands/TreeMoves.hpp"

#include <algorithm>
#include <iterator>

namespace zentik {

bool isRowOrColumn(LayoutDirection direction) {
    return direction == LayoutDirection::row || direction == LayoutDirection::column;
}

bool isPlaceIndex(std::int64_t index, std::size_t count) {
    return index >= 0 && static_cast<std::uint64_t>(index) < count;
}

bool isWithinLimit(std::int64_t index, std::int64_t limit) {
    return index >= 0 && index <= limit;
}

void removeAll(std::vector<NodeID>& ids, const NodeID& id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

void moveToPlace(std::vector<NodeID>& ids, const NodeID& id, std::int64_t index) {
    removeAll(ids, id);
    insertAtPlace(ids, id, index);
}

void insertAtPlace(std::vector<NodeID>& ids, const NodeID& id, std::int64_t index) {
    const std::size_t place = std::min(static_cast<std::size_t>(index), ids.size());
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(place), id);
}

bool isDescendant(const NodeID& candidate, const NodeID& ancestor, const DesignDocument& document) {
    // In an acyclic table every step reaches another node, so more steps than nodes means a cycle.
    std::size_t stepsLeft = document.nodesById.size();
    const NodeID* current = &candidate;
    for (;;) {
        const DesignNode* node = document.find(*current);
        if (node == nullptr || !node->parentId) {
            return false;
        }
        if (*node->parentId == ancestor) {
            return true;
        }
        if (stepsLeft == 0) {
            return true;
        }
        --stepsLeft;
        current = &*node->parentId;
    }
}

std::optional<std::int64_t> firstIndexOf(const std::vector<NodeID>& ids, const NodeID& id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::distance(ids.begin(), found));
}

} // namespace zentik
