#pragma once

#include "DesignAnimation/AnimationID.hpp"
#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <optional>
#include <vector>

// The selected nodes and comment, the page in focus, and the timeline's animation that follows them.

namespace zentik {

// EditorSession's operations of the same names.
void select(ObservedEditorState& state, const std::optional<NodeID>& id);
void select(ObservedEditorState& state, const std::vector<NodeID>& ids);
void toggleSelection(ObservedEditorState& state, const NodeID& id);
void selectComment(ObservedEditorState& state, const CommentID& id);
void focusPage(ObservedEditorState& state, const NodeID& id);
void focusNextPage(ObservedEditorState& state);
void focusPreviousPage(ObservedEditorState& state);

// The timeline selects syncedSelectedAnimationId, dropping a tried easing.
void syncSelectedAnimationWithSelection(ObservedEditorState& state);
// The animation the timeline selects after the selection changed.
std::optional<AnimationID> syncedSelectedAnimationId(const EditorState& state);

} // namespace zentik
