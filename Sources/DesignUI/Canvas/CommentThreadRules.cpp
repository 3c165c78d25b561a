/*
 * Decides, without keeping state, whether typed comment text can be saved or sent, how a reply's
 * heading reads and which status the button sets next.
 */
#include "DesignUI/Canvas/CommentThreadRules.hpp"

#include "Platform/Text.hpp"

namespace zentik {

bool canSave(std::string_view draftBody, std::string_view storedBody) {
    const std::string text = trimmed(draftBody);
    return !text.empty() && text != storedBody;
}

bool canReply(std::string_view replyBody) {
    return !isBlank(replyBody);
}

// An empty author or time counts as a missing one; without a time the dot is left out too.
std::string replyHeader(const CommentReply& reply) {
    std::string header = reply.author && !reply.author->empty() ? *reply.author : "Reply";
    if (reply.createdAt && !reply.createdAt->empty()) {
        header += " \u00B7 " + *reply.createdAt;
    }
    return header;
}

CommentStatus statusButtonTarget(CommentStatus status) noexcept {
    return status == CommentStatus::addressed ? CommentStatus::open : CommentStatus::addressed;
}

} // namespace zentik
