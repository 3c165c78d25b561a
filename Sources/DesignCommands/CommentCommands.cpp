/*
 * Checks, applies and reverses edits to review comments. validate only reads the document and
 * throws on bad input; apply runs it again before changing anything; inverse builds the opposite
 * command from this command's own ids or from the document as it was before. Status, body and
 * reply edits change the stored comment in place through editCommentThenCheck, while create,
 * resolve and delete use the document's own operations. An in-place edit whose closing check fails
 * stays in the document passed in, so callers should apply to a working copy, as CommandBus does.
 */
#include "DesignCommands/CommentCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <vector>

namespace zentik {

namespace {

// The result points into the comment's own reply list, so it is valid only until that list
// changes; null means no reply matches.
const CommentReply* firstReplyWithId(const DesignComment& comment, const CanonicalText& replyId) {
    const auto found = std::find_if(comment.replies.begin(), comment.replies.end(),
                                    [&replyId](const CommentReply& reply) { return reply.id == replyId; });
    return found != comment.replies.end() ? &*found : nullptr;
}

// The comment of `before` an inverse restores from; stale, carrying `label`, when it is gone.
const DesignComment& commentToRestore(const DesignDocument& before, const CommentID& id,
                                      const std::string& label) {
    const DesignComment* comment = before.comments[id];
    if (comment == nullptr) {
        throw CommandError::staleCommand(label);
    }
    return *comment;
}

// A point or rect no project file can hold (infinite or NaN) pins the comment nowhere.
bool hasFiniteGeometry(const CommentAnchor& anchor) {
    const std::optional<Point> point = anchor.exactPoint();
    const std::optional<Rect> rect = anchor.exactRect();
    // An anchor without a point or rect gives an empty optional, which passes, so only geometry
    // that is present can fail.
    return (!point || point->isFinite()) && (!rect || rect->isFinite());
}

} // namespace

void CreateCommentCommand::validate(const DesignDocument& document) const {
    if (document.comments[comment.id] != nullptr) {
        throw CommandError::commentAlreadyExists(comment.id);
    }
    if (isBlank(comment.body)) {
        throw CommandError::emptyCommentBody(comment.id);
    }
    // Without a live node id there is nothing to look up, but the anchor's geometry is still
    // tested.
    const std::optional<NodeID> anchorNode = comment.anchor.liveNodeId();
    if ((anchorNode && !document.contains(*anchorNode)) || !hasFiniteGeometry(comment.anchor)) {
        throw CommandError::invalidCommentAnchor(comment.id);
    }
    requireUTF8Text(comment.body, comment.id);
    requireUTF8Text(comment.author, comment.id);
    for (const CommentReply& reply : comment.replies) {
        // A bad reply text is reported under the comment's id, since invalidText takes a node or
        // comment id and no reply id.
        requireUTF8Text(reply.body, comment.id);
        requireUTF8Text(reply.author, comment.id);
    }
}

void CreateCommentCommand::apply(DesignDocument& document) const {
    validate(document);
    document.addComment(comment);
}

// The id alone is enough to undo a creation, so neither document is read.
AnyEditorCommand CreateCommentCommand::inverse(const DesignDocument&, const DesignDocument&) const {
    return DeleteCommentCommand(comment.id);
}

void ResolveCommentCommand::validate(const DesignDocument& document) const {
    existingComment(document, commentId);
}

void ResolveCommentCommand::apply(DesignDocument& document) const {
    validate(document);
    document.resolveComment(commentId, resolvedAt);
}

// The inverse carries the whole earlier document, so applying it after further edits would take
// those back too.
AnyEditorCommand ResolveCommentCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo resolve comment", before);
}

void SetCommentStatusCommand::validate(const DesignDocument& document) const {
    existingComment(document, commentId);
}

void SetCommentStatusCommand::apply(DesignDocument& document) const {
    validate(document);
    editCommentThenCheck(document, commentId, [this](DesignComment& comment) {
        comment.status = status;
        comment.resolvedAt = status == CommentStatus::resolved ? resolvedAt : std::nullopt;
    });
}

// Named by the command's id, under which the comment was found, so the inverse finds it again.
AnyEditorCommand SetCommentStatusCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    const DesignComment& comment = commentToRestore(before, commentId, label());
    return SetCommentStatusCommand(commentId, comment.status, comment.resolvedAt);
}

void UpdateCommentBodyCommand::validate(const DesignDocument& document) const {
    existingComment(document, commentId);
    if (isBlank(body)) {
        throw CommandError::emptyCommentBody(commentId);
    }
    requireUTF8Text(body, commentId);
}

void UpdateCommentBodyCommand::apply(DesignDocument& document) const {
    validate(document);
    // Trimming happens here and not in the constructor, so the command keeps the caller's text: "
    // Looks good " is stored as "Looks good". validate has already refused a blank body, so the
    // trimmed text is not empty.
    editCommentThenCheck(document, commentId,
                         [this](DesignComment& comment) { comment.body = trimmed(body); });
}

AnyEditorCommand UpdateCommentBodyCommand::inverse(const DesignDocument& before,
                                                   const DesignDocument&) const {
    return UpdateCommentBodyCommand(commentId, commentToRestore(before, commentId, label()).body);
}

void AddCommentReplyCommand::validate(const DesignDocument& document) const {
    const DesignComment& comment = existingComment(document, commentId);
    if (isBlank(reply.body)) {
        throw CommandError::emptyCommentBody(commentId);
    }
    // Refusing an id already in use is what lets the inverse delete by id and remove just the
    // reply added here.
    if (firstReplyWithId(comment, reply.id) != nullptr) {
        throw CommandError::commentReplyAlreadyExists(commentId, reply.id.raw());
    }
    requireUTF8Text(reply.body, commentId);
    requireUTF8Text(reply.author, commentId);
}

void AddCommentReplyCommand::apply(DesignDocument& document) const {
    validate(document);
    // The command is const and may be applied again, so a copy is trimmed and moved into the
    // comment while `reply` stays intact.
    CommentReply stored = reply;
    stored.body = trimmed(reply.body);
    editCommentThenCheck(document, commentId,
                         [&stored](DesignComment& comment) { comment.replies.push_back(std::move(stored)); });
}

AnyEditorCommand AddCommentReplyCommand::inverse(const DesignDocument&, const DesignDocument&) const {
    return DeleteCommentReplyCommand(commentId, reply.id);
}

void DeleteCommentReplyCommand::validate(const DesignDocument& document) const {
    // The comment is looked up first, so a missing comment fails as commentNotFound and only a
    // missing reply as commentReplyNotFound.
    if (firstReplyWithId(existingComment(document, commentId), replyId) == nullptr) {
        throw CommandError::commentReplyNotFound(commentId, replyId.raw());
    }
}

void DeleteCommentReplyCommand::apply(DesignDocument& document) const {
    validate(document);
    editCommentThenCheck(document, commentId, [this](DesignComment& comment) {
        // validate has found at least one match; with reply ids a, b, a, deleting a leaves only b.
        std::erase_if(comment.replies, [this](const CommentReply& reply) { return reply.id == replyId; });
    });
}

AnyEditorCommand DeleteCommentReplyCommand::inverse(const DesignDocument& before,
                                                    const DesignDocument&) const {
    // The reply is searched for in `before` because this command holds only its id, and the
    // document after the command no longer has it.
    const CommentReply* reply = firstReplyWithId(commentToRestore(before, commentId, label()), replyId);
    if (reply == nullptr) {
        throw CommandError::staleCommand(label());
    }
    return AddCommentReplyCommand(commentId, *reply);
}

void DeleteCommentCommand::validate(const DesignDocument& document) const {
    existingComment(document, commentId);
}

void DeleteCommentCommand::apply(DesignDocument& document) const {
    validate(document);
    document.removeComment(commentId);
}

// This command keeps only the comment's id, so the deleted content can come only from `before`.
AnyEditorCommand DeleteCommentCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo delete comment", before);
}

} // namespace zentik
