#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorActions.hpp"

#include <cstdint>

// Reordering layers among their siblings and pages in the page list.

namespace zentik {

struct EditorState;

// A moved page becomes the active one.
using PageOrderWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operations of the same names. A layer's move changes the document alone, so it reads the
// state and writes none of it; canReorderSelection (Rules/LayerEditPermissions) tells whether one applies.
void reorderSelection(const EditorState& state, EditRoad changes, LayerOrderAction action);
void reorderNode(const EditorState& state, EditRoad changes, const NodeID& id, LayerOrderAction action);
void moveLayer(const EditorState& state, EditRoad changes, const NodeID& id, std::int64_t steps);
void movePage(PageOrderWriter state, EditRoad changes, const NodeID& pageId, std::int64_t steps);
void movePageToIndex(PageOrderWriter state, EditRoad changes, const NodeID& pageId, std::int64_t index);

} // namespace zentik
