#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DuzaziDurOred/Session/Rules/ComponentInstanceMarkers.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"

#include <optional>
#include <vector>

namespace zentik {

// Where the layers panel and the canvas put a duplicated selection: down and to the right of its source.
inline constexpr Point cloningSelectionOffset{24, 24};

// Copies the nodes with fresh ids (the source id with "-copy", "-copy-2", ... free in the document and in
// this call), in input order; parent and child links point to copies and are kept only within the list (an
// outside parent becomes none, outside children are dropped). A repeated input id is copied once. With
// markers, every copy's userInfo carries both.
std::vector<DesignNode>
clonedNodes(const DesignDocument& document, const std::vector<DesignNode>& nodes,
            const std::optional<ComponentInstanceMarkers>& instanceMetadata = std::nullopt);

// A copy of the node's subtree right after it in its parent, moved by `offset` unless it has neither x nor y,
// then selected alone. None for a missing, page or locked node and for one its parent does not list.
std::optional<EditorEdit> duplicateNodeEdit(const DesignDocument& document, const NodeID& id, Point offset);

// Copies of each selected subtree whose root has no selected ancestor (pages and locked nodes are not
// copied), each right after its source and moved by cloningSelectionOffset, then the copies selected. A root
// its parent does not list gets no copy; none when nothing is copied.
std::optional<EditorEdit> duplicateSelectionEdit(const DesignDocument& document,
                                                 const SelectionState& selection);

} // namespace zentik
