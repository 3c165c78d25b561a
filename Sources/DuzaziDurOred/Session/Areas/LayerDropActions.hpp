#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

// A layer dragged in the layers panel and dropped before, after or into another.

namespace zentik {

// The dropped layer is selected.
using LayerDropWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operation of the same name; canDropLayer (Rules/LayerEditPermissions) tells whether it
// changes the document.
void dropLayer(LayerDropWriter state, EditRoad changes, const NodeID& draggedId, const NodeID& targetId,
               LayerDropPlacement placement);

} // namespace zentik
