#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Identifiers.hpp"

namespace zentik {

// The node an export target text names: the node stored under that id; otherwise a node whose name is
// canonically equivalent to the text, the first in document order (pages in order, each page's tree in
// pre-order, every node once) and else the first of the remaining nodes in the table's order. Fails with
// missingNode of the text as given.
NodeID resolvedExportTarget(const DesignDocument& document, const NodeID& target);

} // namespace zentik
