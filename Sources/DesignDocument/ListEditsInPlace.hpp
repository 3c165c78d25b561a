#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <cstddef>

namespace zentik {

// Entries `from` ... `from + count - 1` of the parent's children were inserted in place since the last
// passing integrity check; the rest of the list is as that check saw it.
struct InsertedChildren {
    const NodeID& parentId;
    std::size_t from;
    std::size_t count;
};

// The one entry of `childId` was taken out of the parent's children in place since the last passing check,
// which found no list naming a child twice; the rest of the list is as that check saw it.
struct RemovedChild {
    const NodeID& parentId;
    const NodeID& childId;
};

// The child lists written in place since the last passing check, which the node table's log cannot show.
struct ListEditsInPlace {
    const InsertedChildren* inserted = nullptr;
    const RemovedChild* removed = nullptr;
};

} // namespace zentik
