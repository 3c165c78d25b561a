#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <optional>
#include <string_view>

// What the active tool makes of a gesture on the canvas: a node, an image placeholder or a comment.

namespace zentik {

class DocumentChanges;

// The body of the comment the comment tool creates.
inline constexpr std::string_view creationCommentBody = "New comment";

// Where the comment tool's gesture pins its comment; none for another tool, a point that is not finite or
// points so far apart that their region cannot be written.
std::optional<CommentAnchor> commentToolAnchor(const EditorState& state, Point from, Point to);

// EditorSession::performActiveTool for every tool but the comment tool, whose comment the caller creates at
// commentToolAnchor.
std::optional<NodeID> performActiveTool(ObservedEditorState& state, DocumentChanges& changes, Point from,
                                        Point to, CanvasModifierKeys modifiers);

} // namespace zentik
