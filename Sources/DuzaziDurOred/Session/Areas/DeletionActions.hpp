#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

// Deleting the selection, a page or a node, as far as Rules/DeletionQueries allows.

namespace zentik {

// The deleted node leaves the selection.
using NodeDeletionWriter = EditorStateWriter<EditorStatePart::focus>;

// A deleted page moves the focus and the timeline to the page left active.
using PageDeletionWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
void deleteSelection(PageDeletionWriter state, EditRoad changes);
void deletePage(PageDeletionWriter state, EditRoad changes, const NodeID& pageId);
void deleteNode(NodeDeletionWriter state, EditRoad changes, const NodeID& id);

} // namespace zentik
