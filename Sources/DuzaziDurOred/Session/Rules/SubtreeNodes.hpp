#pragma once

#include "DesignDocument/DesignDocument.hpp"

#include <vector>

namespace zentik {

// The root and every node below it in pre-order; child ids that name no node add nothing, and a node
// listed more than once counts at its first place. Empty when the root names no node.
std::vector<NodeID> subtreeNodeIds(const NodeID& rootId, const DesignDocument& document);

// The existing nodes of the subtree, the root first.
std::vector<DesignNode> subtreeNodes(const NodeID& rootId, const DesignDocument& document);

} // namespace zentik
