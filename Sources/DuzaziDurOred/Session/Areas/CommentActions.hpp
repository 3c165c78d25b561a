#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>
#include <string_view>

// The document's comments and their replies: creating, answering, resolving and deleting them, each one undo
// step.

namespace zentik {

class DocumentChanges;
struct EditorState;

// A new comment becomes the selected one.
using CommentFocusWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operations of the same names.
DesignComment createComment(CommentFocusWriter state, DocumentChanges& changes, const Clock& clock,
                            const CommentAnchor& anchor, std::string_view body);
DesignComment createComment(CommentFocusWriter state, DocumentChanges& changes, const Clock& clock,
                            Point point, std::string_view body);
DesignComment createCommentOnSelectedNode(CommentFocusWriter state, DocumentChanges& changes,
                                          const Clock& clock, std::string_view body);
void setCommentStatus(const EditorState& state, DocumentChanges& changes, const Clock& clock,
                      const CommentID& id, CommentStatus status);
void updateCommentBody(const EditorState& state, DocumentChanges& changes, const CommentID& id,
                       std::string_view body);
CommentReply addCommentReply(const EditorState& state, DocumentChanges& changes, const Clock& clock,
                             const CommentID& id, std::string_view body, std::optional<std::string> author);
void deleteCommentReply(DocumentChanges& changes, const CommentID& id, const CanonicalText& replyId);
void deleteComment(DocumentChanges& changes, const CommentID& id);

} // namespace zentik
