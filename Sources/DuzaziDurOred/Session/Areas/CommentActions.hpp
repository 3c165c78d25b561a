#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"
#include "DuzaziDurOred/Workspace/ZentikCommentLLMContext.hpp"
#include "Platform/Clock.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>
#include <string_view>

// The document's comments and their replies: creating, answering, resolving and deleting them, each one undo
// step, and the context an agent is handed for one.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
DesignComment createComment(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                            const CommentAnchor& anchor, std::string_view body);
DesignComment createComment(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                            Point point, std::string_view body);
DesignComment createCommentOnSelectedNode(ObservedEditorState& state, DocumentChanges& changes,
                                          const Clock& clock, std::string_view body);
void setCommentStatus(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                      const CommentID& id, CommentStatus status);
void updateCommentBody(ObservedEditorState& state, DocumentChanges& changes, const CommentID& id,
                       std::string_view body);
CommentReply addCommentReply(ObservedEditorState& state, DocumentChanges& changes, const Clock& clock,
                             const CommentID& id, std::string_view body, std::optional<std::string> author);
void deleteCommentReply(DocumentChanges& changes, const CommentID& id, const CanonicalText& replyId);
void deleteComment(DocumentChanges& changes, const CommentID& id);
ZentikCommentLLMContext exportCommentContextForLLM(const EditorState& state, const CommentID& id);

// The base when no comment has that id, else the first free of base-2, base-3, ...
CommentID uniqueCommentID(const EditorState& state, std::string_view base);
// "reply", else the first free of reply-2, reply-3, ... among the comment's replies.
std::string uniqueCommentReplyID(const EditorState& state, const CommentID& commentId);
// The active document's path below the workspace root, else its file name; "untitled.zentik" without
// one.
std::string relativeActiveDocumentPath(const EditorState& state);
// Throws commentNotFound.
const DesignComment& commentOrNotFound(const EditorState& state, const CommentID& id);

} // namespace zentik
