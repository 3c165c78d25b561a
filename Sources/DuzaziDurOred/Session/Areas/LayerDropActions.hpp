#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

// A layer dragged in the layers panel and dropped before, after or into another.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
bool canDropLayer(const EditorState& state, const NodeID& draggedId, const NodeID& targetId,
                  LayerDropPlacement placement);
void dropLayer(ObservedEditorState& state, DocumentChanges& changes, const NodeID& draggedId,
               const NodeID& targetId, LayerDropPlacement placement);

} // namespace zentik
