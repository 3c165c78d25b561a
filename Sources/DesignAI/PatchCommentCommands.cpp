/*
 * Fills in what a comment payload leaves out and wraps the result in a command. Creating a comment
 * checks nothing against the document, while a reply first looks up the comment it belongs to.
 */
#include "DesignAI/PatchCommentCommands.hpp"

#include "DesignAI/AIPatchError.hpp"
#include "DesignAI/GeneratedIds.hpp"
#include "DesignDocument/CommentReplyIds.hpp"

#include <utility>

namespace zentik {

namespace {

// A UUID text starting "1b9d6bcd-" gives the id "critique-1b9d6bcd"; a shorter text would be used
// whole, as `substr` stops at its end.
constexpr std::size_t critiqueSuffixLength = 8;

NodeID defaultAnchorPage(const CreateCommentPayload& payload, const DesignDocument& document) {
    // A given page id is used as it is, without checking that the document has that page.
    if (payload.pageId) {
        return *payload.pageId;
    }
    if (!document.pages.empty()) {
        return document.pages.front();
    }
    // Also keeps `front()` from being called on an empty page list, which would be undefined
    // behaviour.
    return NodeID("page-1");
}

} // namespace

CreateCommentCommand createCommentCommand(const CreateCommentPayload& payload, const DesignDocument& document,
                                          std::string createdAt, const UUIDTextSource& newUUIDText) {
    DesignComment comment;
    comment.id =
        payload.id ? *payload.id : CommentID("critique-" + newUUIDText().substr(0, critiqueSuffixLength));
    comment.body = payload.body;
    comment.anchor =
        payload.anchor ? *payload.anchor : CommentAnchor::node(defaultAnchorPage(payload, document));
    comment.status = CommentStatus::open;
    comment.author = payload.author ? *payload.author : "Zentik Brand Critique";
    comment.createdAt = std::move(createdAt);
    return CreateCommentCommand(std::move(comment));
}

AddCommentReplyCommand addCommentReplyCommand(const AddCommentReplyPayload& payload,
                                              const DesignDocument& document) {
    // Checked before `uniqueReplyId` runs, so a reply id is only sought for a comment that exists.
    if (document.comments[payload.commentId] == nullptr) {
        throw AIPatchError::commentNotFound(payload.commentId);
    }
    CommentReply reply;
    reply.id = payload.replyId ? CanonicalText(*payload.replyId)
                               : CanonicalText(uniqueReplyId(payload.commentId, document));
    reply.body = payload.body;
    reply.author = payload.author;
    reply.createdAt = payload.createdAt;
    return AddCommentReplyCommand(payload.commentId, std::move(reply));
}

} // namespace zentik
