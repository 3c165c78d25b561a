/*
 * Edits lists of node ids in place and answers bounds and ancestry questions for tree commands. A
 * move is a removal followed by an insertion, so its index counts places in the list as it stands
 * once the id is gone.
 */
#include "DesignCommands/TreeMoves.hpp"

#include "DesignDocument/AncestorWalk.hpp"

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
    // The cast comes before the clamp, so a negative index would wrap to a huge value and land
    // last instead of being refused. With 3 ids, index 7 becomes place 3, the end.
    const std::size_t place = std::min(static_cast<std::size_t>(index), ids.size());
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(place), id);
}

bool isDescendant(const NodeID& candidate, const NodeID& ancestor, const DesignDocument& document) {
    // The visitor returns false on a match, so only a walk that runs out of parents proves the
    // candidate lies elsewhere.
    const AncestorWalkEnd end = walkAncestorIds(
        document, candidate, [&ancestor](const NodeID& parentId) { return parentId != ancestor; });
    return end != AncestorWalkEnd::reachedTop;
}

std::optional<std::int64_t> firstIndexOf(const std::vector<NodeID>& ids, const NodeID& id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found == ids.end()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::distance(ids.begin(), found));
}

} // namespace zentik
