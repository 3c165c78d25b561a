#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <cstdint>
#include <string>
#include <variant>

namespace zentik {

// The error of the command layer: the commands' own checks and the bus. Document errors raised under a
// command pass through as they are and never become one of these. Two errors are equal when case and payload
// are equal; what() is the case's fixed text with the payload inserted as it is.
class CommandError : public Error {
  public:
    enum class Case {
        nodeNotFound,
        parentNotFound,
        nodeAlreadyExists,
        invalidNodeType,
        invalidParent,
        invalidIndex,
        staleCommand,
        commentNotFound,
        commentAlreadyExists,
        emptyCommentBody,
        invalidCommentAnchor,
        commentReplyAlreadyExists,
        commentReplyNotFound,
        emptyTransaction,
        nothingToUndo,
        nothingToRedo,
    };

    struct CommentReply {
        CommentID commentId;
        std::string replyId;

        friend bool operator==(const CommentReply&, const CommentReply&) = default;
    };
    // A node id, an index, a command label, a comment id, a comment with a reply id, or nothing.
    using Payload = std::variant<std::monostate, NodeID, std::int64_t, std::string, CommentID, CommentReply>;

    static CommandError nodeNotFound(NodeID id);
    static CommandError parentNotFound(NodeID id);
    static CommandError nodeAlreadyExists(NodeID id);
    static CommandError invalidNodeType(NodeID id);
    static CommandError invalidParent(NodeID id);
    static CommandError invalidIndex(std::int64_t index);
    // Carries the label of the command whose inverse could not be built.
    static CommandError staleCommand(std::string label);
    static CommandError commentNotFound(CommentID id);
    static CommandError commentAlreadyExists(CommentID id);
    static CommandError emptyCommentBody(CommentID id);
    static CommandError invalidCommentAnchor(CommentID id);
    static CommandError commentReplyAlreadyExists(CommentID id, std::string replyId);
    static CommandError commentReplyNotFound(CommentID id, std::string replyId);
    static CommandError emptyTransaction();
    static CommandError nothingToUndo();
    static CommandError nothingToRedo();

    Case errorCase() const noexcept { return case_; }
    const Payload& payload() const noexcept { return payload_; }

    friend bool operator==(const CommandError& lhs, const CommandError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.payload_ == rhs.payload_;
    }

  private:
    CommandError(Case errorCase, Payload payload);

    Case case_;
    Payload payload_;
};

} // namespace zentik
