#pragma once

#include "DesignAI/CommentPayloads.hpp"
#include "DesignCommands/CommentCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Uuid.hpp"

#include <string>

namespace zentik {

// An open comment as the payload describes it. Left out, the id is "critique-" and the first eight
// characters of a new UUID text, the anchor the node anchor on `pageId` (else the first page, else
// "page-1") and the author "Zentik Brand Critique". `createdAt` is always the given time text.
CreateCommentCommand createCommentCommand(const CreateCommentPayload& payload, const DesignDocument& document,
                                          std::string createdAt, const UUIDTextSource& newUUIDText);

// A reply to an existing comment; without `replyId` the first free "reply", "reply-2" … of that comment.
// No time is filled in. Throws AIPatchError::commentNotFound for a missing comment.
AddCommentReplyCommand addCommentReplyCommand(const AddCommentReplyPayload& payload,
                                              const DesignDocument& document);

} // namespace zentik
