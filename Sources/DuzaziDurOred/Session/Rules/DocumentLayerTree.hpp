#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <vector>

// The layers panel's rows, worked out from the document at every read.

namespace zentik {

// EditorSession::layerTree: every page with its whole subtree, each node once at its first place.
std::vector<LayerTreeItem> layerTree(const DesignDocument& document);
// EditorSession::pageItems: one row per listed page naming a node, without children.
std::vector<LayerTreeItem> pageItems(const DesignDocument& document);

} // namespace zentik
