#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <optional>
#include <string>
#include <utility>

namespace zentik {

// Commands that edit review comments one at a time. apply runs the command's own validate first, so a command
// applied without the bus refuses the same inputs. A body is empty when nothing but white space and line
// breaks remains after trimming; reply ids compare by canonical equivalence. No command checks a status
// transition or a time text; every body and author a command stores must be UTF-8 (else invalidText).

// Adds a comment exactly as given (body untrimmed, status, times and replies as the caller set them).
struct CreateCommentCommand final : ClonableCommand<CreateCommentCommand> {
    DesignComment comment;

    explicit CreateCommentCommand(DesignComment comment) : comment(std::move(comment)) {}

    std::string label() const override { return "Create comment"; }
    // In this order: the id is free (even an equal stored comment counts), the body is not empty, a live
    // anchor names an existing node and no anchor's point or rect is infinite or NaN (else
    // invalidCommentAnchor), and the texts are UTF-8.
    void validate(const DesignDocument& document) const override;
    // Takes the comment out again when the closing integrity check fails.
    void apply(DesignDocument& document) const override;
    // Deletes the created comment.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Marks a comment resolved at `resolvedAt`; without a time the comment keeps none.
struct ResolveCommentCommand final : ClonableCommand<ResolveCommentCommand> {
    CommentID commentId;
    std::optional<std::string> resolvedAt;

    explicit ResolveCommentCommand(CommentID commentId, std::optional<std::string> resolvedAt = std::nullopt)
        : commentId(std::move(commentId)), resolvedAt(std::move(resolvedAt)) {}

    std::string label() const override { return "Resolve comment"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Restores `before` whole, as "Undo resolve comment".
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Sets a comment's status; the resolution time is kept only for resolved and cleared otherwise.
struct SetCommentStatusCommand final : ClonableCommand<SetCommentStatusCommand> {
    CommentID commentId;
    CommentStatus status = CommentStatus::open;
    std::optional<std::string> resolvedAt;

    SetCommentStatusCommand(CommentID commentId, CommentStatus status,
                            std::optional<std::string> resolvedAt = std::nullopt)
        : commentId(std::move(commentId)), status(status), resolvedAt(std::move(resolvedAt)) {}

    std::string label() const override { return "Update comment status"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The comment's status and time in `before`; stale when it is absent.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Replaces a comment's body with the trimmed `body`.
struct UpdateCommentBodyCommand final : ClonableCommand<UpdateCommentBodyCommand> {
    CommentID commentId;
    std::string body;

    UpdateCommentBodyCommand(CommentID commentId, std::string body)
        : commentId(std::move(commentId)), body(std::move(body)) {}

    std::string label() const override { return "Update comment"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // The comment's body in `before`; stale when it is absent.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Appends a reply with its body trimmed; reply ids stay unique within their comment.
struct AddCommentReplyCommand final : ClonableCommand<AddCommentReplyCommand> {
    CommentID commentId;
    CommentReply reply;

    AddCommentReplyCommand(CommentID commentId, CommentReply reply)
        : commentId(std::move(commentId)), reply(std::move(reply)) {}

    std::string label() const override { return "Add comment reply"; }
    // An empty reply body is reported with the comment's id, not the reply's.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Deletes the reply by its id.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

// Removes every reply of the comment whose id equals `replyId`; the others keep their order.
struct DeleteCommentReplyCommand final : ClonableCommand<DeleteCommentReplyCommand> {
    CommentID commentId;
    CanonicalText replyId;

    DeleteCommentReplyCommand(CommentID commentId, CanonicalText replyId)
        : commentId(std::move(commentId)), replyId(std::move(replyId)) {}

    std::string label() const override { return "Delete comment reply"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Adds back the first reply with that id in `before`; stale when the comment or the reply is absent.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

struct DeleteCommentCommand final : ClonableCommand<DeleteCommentCommand> {
    CommentID commentId;

    explicit DeleteCommentCommand(CommentID commentId) : commentId(std::move(commentId)) {}

    std::string label() const override { return "Delete comment"; }
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // Restores `before` whole, as "Undo delete comment".
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
