#pragma once

#include "DesignDocument/Comments.hpp"

#include <string>
#include <string_view>

namespace zentik {

// Whether the thread's edited body can be saved: trimmed, it is not empty and differs from the body as
// stored (untrimmed), so a stored body with a trailing line break can be saved at once.
bool canSave(std::string_view draftBody, std::string_view storedBody);

// Whether the reply being written can be sent: something besides white space and line breaks.
bool canReply(std::string_view replyBody);

// The line over a reply: its author ("Reply" when it has none) and its creation time as stored, joined by a
// middle dot.
std::string replyHeader(const CommentReply& reply);

// The status a thread's status button sets: addressed comments reopen, every other one becomes addressed.
CommentStatus statusButtonTarget(CommentStatus status) noexcept;

} // namespace zentik
