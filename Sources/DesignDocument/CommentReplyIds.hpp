#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <string>

namespace zentik {

// "reply", else "reply-2", "reply-3" and so on: the first id no reply of that comment has. Reply ids are
// unique within their comment only, so the editor and the agent both ask here.
inline std::string uniqueReplyId(const CommentID& commentId, const DesignDocument& document) {
    const DesignComment* comment = document.comments[commentId];
    return firstFreeNumberedText("reply", [comment](const std::string& candidate) {
        return comment != nullptr && std::any_of(comment->replies.begin(), comment->replies.end(),
                                                 [id = CanonicalText(candidate)](const CommentReply& reply) {
                                                     return reply.id == id;
                                                 });
    });
}

} // namespace zentik
