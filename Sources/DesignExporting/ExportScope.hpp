#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignExporting/ZentikExportTypes.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <string>
#include <vector>

namespace zentik {

// A set of the document's nodes kept as one flag per entry of its node table, so that asking costs one table
// lookup and the set holds no copied id. Valid while that table is unchanged.
class IncludedNodes {
  public:
    // `included` holds one flag per entry, by the numbering's entry numbers.
    IncludedNodes(NodeTable::Numbering numbering, std::vector<bool> included);

    // True when `id` names an entry of the table that is included.
    bool contains(const NodeID& id) const;

  private:
    NodeTable::Numbering numbering_;
    std::vector<bool> included_;
};

// What an export covers, settled before anything is drawn. Refers to the document's node table.
struct ExportSelection {
    // The exported area on the canvas.
    Rect area;
    // The targets and every node below them; only their commands are exported.
    IncludedNodes includedNodes;
    // In the order found; a node below two targets is reported twice.
    std::vector<std::string> warnings;
};

// Resolves the scope's targets and walks their subtrees. `page` and `node` export the target's own frame,
// hidden or not (`page` accepts any node); `nodes` exports the union of the frames of the visible nodes of
// positive size in all the targets' subtrees. Every path, icon and svg node found is warned about. Fails, in
// this order, with missingNode (the first target that names no node), missingLayout (a `page` or `node`
// target without a layout entry) and emptyScope (no `nodes` target, nothing for the union, or an area
// without width or height). The selection is valid while the document is unchanged.
ExportSelection selectExportScope(const DesignDocument& document, const ResolvedLayout& layout,
                                  const ZentikExportScope& scope);

// A node and everything below it in pre-order, each id once (at its first place), so repeated or cyclic
// children lists end. An id that names no node is left out and ends the walk there.
std::vector<NodeID> exportSubtree(const DesignDocument& document, const NodeID& root);

} // namespace zentik
