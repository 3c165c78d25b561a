#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"

// Deleting the selection, a page or a node, as far as Rules/DeletionQueries allows.

namespace zentik {

class DocumentChanges;

// The deleted node leaves the selection.
using NodeDeletionWriter = EditorStateWriter<EditorStatePart::focus>;

// A deleted page moves the focus and the timeline to the page left active.
using PageDeletionWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
void deleteSelection(PageDeletionWriter state, DocumentChanges& changes);
void deletePage(PageDeletionWriter state, DocumentChanges& changes, const NodeID& pageId);
void deleteNode(NodeDeletionWriter state, DocumentChanges& changes, const NodeID& id);

} // namespace zentik
