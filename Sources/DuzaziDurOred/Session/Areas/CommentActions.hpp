/*
 * Declares the comment operations as free functions over the editor's state and the road. Creating
 * a comment needs a writer for the focus, while the other operations read the state at most and
 * change the document through the road alone. Those that stamp a time take the clock as a
 * parameter.
 */
#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>
#include <string_view>

// The document's comments and their replies: creating, answering, resolving and deleting them, each one undo
// step.

namespace zentik {

struct EditorState;

// A new comment becomes the selected one.
using CommentFocusWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operations of the same names.
DesignComment createComment(CommentFocusWriter state, EditRoad changes, const Clock& clock,
                            const CommentAnchor& anchor, std::string_view body);
DesignComment createComment(CommentFocusWriter state, EditRoad changes, const Clock& clock, Point point,
                            std::string_view body);
// Anchors to the primary selected node, or to the point (0, 0) when nothing is selected.
DesignComment createCommentOnSelectedNode(CommentFocusWriter state, EditRoad changes, const Clock& clock,
                                          std::string_view body);
void setCommentStatus(const EditorState& state, EditRoad changes, const Clock& clock, const CommentID& id,
                      CommentStatus status);
// A body that is blank or unchanged once trimmed leaves the document as it is.
void updateCommentBody(const EditorState& state, EditRoad changes, const CommentID& id,
                       std::string_view body);
// Throws on a blank body; the returned reply holds the trimmed text and its new id.
CommentReply addCommentReply(const EditorState& state, EditRoad changes, const Clock& clock,
                             const CommentID& id, std::string_view body, std::optional<std::string> author);
void deleteCommentReply(EditRoad changes, const CommentID& id, const CanonicalText& replyId);
void deleteComment(EditRoad changes, const CommentID& id);

} // namespace zentik
