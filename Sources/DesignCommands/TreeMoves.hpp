#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zentik {

// The list edits and tree walks that the ordering, reparenting and positioning commands share.

// A container that lines its in-flow children up one after another (row or column), unlike freeform.
bool isRowOrColumn(LayoutDirection direction);

// Whether `index` names a place 0...count - 1 of a list of `count` entries; tested on the signed value first.
bool isPlaceIndex(std::int64_t index, std::size_t count);

// Whether `index` lies within 0...limit; a negative limit admits nothing.
bool isWithinLimit(std::int64_t index, std::int64_t limit);

// Removes every occurrence of `id`; the other ids keep their order.
void removeAll(std::vector<NodeID>& ids, const NodeID& id);

// Removes every occurrence of `id`, then inserts it once at `index` of the shortened list, or last when the
// list became shorter than that (a list that repeated the id has fewer places left than were counted).
// `index` must not be negative.
void moveToPlace(std::vector<NodeID>& ids, const NodeID& id, std::int64_t index);

// Inserts `id` at `index`, or last when the list is shorter than that. `index` must not be negative.
void insertAtPlace(std::vector<NodeID>& ids, const NodeID& id, std::int64_t index);

// Whether `candidate` lies below `ancestor`, walking up parent links from the candidate; the candidate itself
// is never compared with the ancestor. A walk longer than the node count can only go round a parent cycle,
// which no sound document has: it stops there and answers true, so the caller refuses the move.
bool isDescendant(const NodeID& candidate, const NodeID& ancestor, const DesignDocument& document);

// The first place of `id` in `ids`, or none.
std::optional<std::int64_t> firstIndexOf(const std::vector<NodeID>& ids, const NodeID& id);

} // namespace zentik
