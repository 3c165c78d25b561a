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

} // namespace zentik
