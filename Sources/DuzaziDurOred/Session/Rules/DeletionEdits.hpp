#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"

#include <optional>
#include <vector>

namespace zentik {

// One "Delete selection" step for the deletable ids whose ancestors hold no other of them (a deleted node
// takes its subtree along), then an empty selection; none when nothing is left to delete.
std::optional<EditorEdit> deleteNodesEdit(const DesignDocument& document,
                                          const std::vector<NodeID>& deletable);

// Deletes the page; the page that takes its place (the new last page when it was last) becomes active, and
// the selection empties when it held a node of the page. The page must be listed with another one beside it.
EditorEdit deletePageEdit(const DesignDocument& document, const SelectionState& selection,
                          const NodeID& pageId);

} // namespace zentik
