#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace zentik {

// The new children order: the chosen ids moved as the action says, the others in their order.
std::vector<NodeID> reorderedSiblings(const std::vector<NodeID>& siblings,
                                      const std::unordered_set<NodeID>& chosen, LayerOrderAction action);

// One "Reorder layers" step for the ids grouped by parent, in the order each parent first appears (a repeated
// id counts once); none when no parent's order changes.
std::optional<EditorEdit> reorderNodesEdit(const DesignDocument& document, const std::vector<NodeID>& ids,
                                           LayerOrderAction action);

// The node moved by `steps` places among its siblings, stopping at either end; none when it stays.
std::optional<EditorEdit> moveLayerEdit(const DesignDocument& document, const NodeID& id, std::int64_t steps);

// The page moved by `steps` places in the page list, stopping at either end, then made active; none when it
// stays.
std::optional<EditorEdit> movePageEdit(const DesignDocument& document, const NodeID& pageId,
                                       std::int64_t steps);

// The page moved to the index, clamped to the page list, then made active; none when it stays.
std::optional<EditorEdit> movePageToIndexEdit(const DesignDocument& document, const NodeID& pageId,
                                              std::int64_t index);

} // namespace zentik
