#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Workspace/ZentikCommentLLMContext.hpp"

#include <string>
#include <string_view>

// The document's comments as the editor names and finds them, and the context an agent is handed for one:
// queries over the editor's state.

namespace zentik {

struct EditorState;

// EditorSession's operation of the same name.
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
