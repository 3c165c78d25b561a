/*
 * Looks up entries without inserting; the pointer leads into this layout's own table.
 */
#include "DesignLayout/ResolvedLayout.hpp"

namespace zentik {

const ResolvedNodeLayout* ResolvedLayout::operator[](const NodeID& id) const {
    const auto found = nodesById.find(id);
    return found == nodesById.end() ? nullptr : &found->second;
}

} // namespace zentik
