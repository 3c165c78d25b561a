#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

#include <optional>
#include <vector>

// The selected nodes and comment, the page in focus, and the timeline's animation that follows them.

namespace zentik {

using SelectionWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// Selecting a comment takes the comment tool.
using CommentSelectionWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::chrome>;

// EditorSession's operations of the same names.
void select(SelectionWriter state, const std::optional<NodeID>& id);
void select(SelectionWriter state, const std::vector<NodeID>& ids);
void toggleSelection(SelectionWriter state, const NodeID& id);
void selectComment(CommentSelectionWriter state, const CommentID& id);
void focusPage(SelectionWriter state, const NodeID& id);
void focusNextPage(SelectionWriter state);
void focusPreviousPage(SelectionWriter state);

} // namespace zentik
