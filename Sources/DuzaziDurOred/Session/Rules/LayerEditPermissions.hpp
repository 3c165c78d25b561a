#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

// Whether the selected or a given layer may be edited, reordered among its siblings or dropped elsewhere in
// the layer tree.

namespace zentik {

// EditorSession's permission of the same name.
bool canBatchEditSelection(const EditorState& state);
// An existing unlocked node that is not a page and has a parent.
bool canReorderNode(const EditorState& state, const NodeID& id);
// EditorSession's permissions of the same names.
bool canReorderSelection(const EditorState& state);
bool canDropLayer(const EditorState& state, const NodeID& draggedId, const NodeID& targetId,
                  LayerDropPlacement placement);

} // namespace zentik
