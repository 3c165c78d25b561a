#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <vector>

// What may be deleted without making the saved project invalid: queries over the editor's state.

namespace zentik {

struct EditorState;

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

} // namespace zentik
