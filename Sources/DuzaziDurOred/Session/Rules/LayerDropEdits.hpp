#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <optional>

namespace zentik {

// The one command a layer drop makes, then the dragged node selected alone; none when the drop would change
// nothing or the command would be refused (a page, a locked node, a drop into the node's own subtree).
std::optional<EditorEdit> layerDropEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                        const NodeID& draggedId, const NodeID& targetId,
                                        LayerDropPlacement placement);

} // namespace zentik
