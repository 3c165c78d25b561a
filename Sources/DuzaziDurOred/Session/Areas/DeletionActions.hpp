#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <vector>

// Deleting the selection, a page or a node, and the rules of what may be deleted without making the saved
// project invalid.

namespace zentik {

class DocumentChanges;

// Whether an animation targets, or a link of any flow leaves, a node of the subtree.
bool subtreeHasDependents(const EditorState& state, const NodeID& rootId);
// EditorSession's permissions of the same names.
bool canDeleteNode(const EditorState& state, const NodeID& id);
bool canDeletePage(const EditorState& state, const NodeID& id);
bool canDeleteSelection(const EditorState& state);
// What deleteSelection removes: the selected page when it is the only selected id and passes
// canDeletePage; else the selected ids that pass canDeleteNode (the outermost of them take the rest
// along). Empty exactly when Delete would do nothing.
std::vector<NodeID> selectionDeletionTargets(const EditorState& state);

// EditorSession's operations of the same names.
void deleteSelection(ObservedEditorState& state, DocumentChanges& changes);
void deletePage(ObservedEditorState& state, DocumentChanges& changes, const NodeID& pageId);
void deleteNode(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id);

} // namespace zentik
