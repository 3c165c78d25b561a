#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"

// Deleting the selection, a page or a node, as far as Rules/DeletionQueries allows.

namespace zentik {

class DocumentChanges;
class ObservedEditorState;

// The deleted node leaves the selection.
using NodeDeletionWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operations of the same names. Deleting a page writes the focus and, through
// copyActivePageIntoTimeline, the timeline; it takes the whole state while that does.
void deleteSelection(ObservedEditorState& state, DocumentChanges& changes);
void deletePage(ObservedEditorState& state, DocumentChanges& changes, const NodeID& pageId);
void deleteNode(NodeDeletionWriter state, DocumentChanges& changes, const NodeID& id);

} // namespace zentik
