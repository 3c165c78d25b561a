#include "DesignCommands/CommandErrors.hpp"

#include "Platform/NumberText.hpp"

#include <utility>

namespace zentik {

namespace {

using Case = CommandError::Case;

std::string quotedNode(const CommandError::Payload& payload) {
    return "'" + std::get<NodeID>(payload).rawValue() + "'";
}

std::string quotedComment(const CommandError::Payload& payload) {
    return "'" + std::get<CommentID>(payload).rawValue() + "'";
}

std::string description(Case errorCase, const CommandError::Payload& payload) {
    switch (errorCase) {
    case Case::nodeNotFound:
        return "Node " + quotedNode(payload) + " does not exist.";
    case Case::parentNotFound:
        return "Parent " + quotedNode(payload) + " does not exist.";
    case Case::nodeAlreadyExists:
        return "Node " + quotedNode(payload) + " already exists.";
    case Case::invalidNodeType:
        return "Node " + quotedNode(payload) + " cannot be used for this command.";
    case Case::invalidParent:
        return "Node " + quotedNode(payload) + " cannot be used as a parent for this command.";
    case Case::invalidIndex:
        return "Index '" + integerText(std::get<std::int64_t>(payload)) +
               "' is outside the valid insertion range.";
    case Case::staleCommand:
        return "Command '" + std::get<std::string>(payload) +
               "' can no longer be applied to the current document.";
    case Case::commentNotFound:
        return "Comment " + quotedComment(payload) + " does not exist.";
    case Case::commentAlreadyExists:
        return "Comment " + quotedComment(payload) + " already exists.";
    case Case::emptyCommentBody:
        return "Comment " + quotedComment(payload) + " must contain text.";
    case Case::invalidCommentAnchor:
        return "Comment " + quotedComment(payload) + " has an invalid anchor.";
    case Case::commentReplyAlreadyExists: {
        const auto& reply = std::get<CommandError::CommentReply>(payload);
        return "Comment '" + reply.commentId.rawValue() + "' already has reply '" + reply.replyId + "'.";
    }
    case Case::commentReplyNotFound: {
        const auto& reply = std::get<CommandError::CommentReply>(payload);
        return "Comment '" + reply.commentId.rawValue() + "' does not have reply '" + reply.replyId + "'.";
    }
    case Case::emptyTransaction:
        return "Transaction must contain at least one command.";
    case Case::nothingToUndo:
        return "There is no transaction to undo.";
    case Case::nothingToRedo:
        return "There is no transaction to redo.";
    }
    return {};
}

CommandError::Payload nodePayload(NodeID id) {
    return CommandError::Payload(std::in_place_type<NodeID>, std::move(id));
}

CommandError::Payload commentPayload(CommentID id) {
    return CommandError::Payload(std::in_place_type<CommentID>, std::move(id));
}

CommandError::Payload replyPayload(CommentID id, std::string replyId) {
    return CommandError::Payload(std::in_place_type<CommandError::CommentReply>,
                                 CommandError::CommentReply{std::move(id), std::move(replyId)});
}

} // namespace

CommandError::CommandError(Case errorCase, Payload payload)
    : Error(description(errorCase, payload)), case_(errorCase), payload_(std::move(payload)) {}

CommandError CommandError::nodeNotFound(NodeID id) {
    return CommandError(Case::nodeNotFound, nodePayload(std::move(id)));
}

CommandError CommandError::parentNotFound(NodeID id) {
    return CommandError(Case::parentNotFound, nodePayload(std::move(id)));
}

CommandError CommandError::nodeAlreadyExists(NodeID id) {
    return CommandError(Case::nodeAlreadyExists, nodePayload(std::move(id)));
}

CommandError CommandError::invalidNodeType(NodeID id) {
    return CommandError(Case::invalidNodeType, nodePayload(std::move(id)));
}

CommandError CommandError::invalidParent(NodeID id) {
    return CommandError(Case::invalidParent, nodePayload(std::move(id)));
}

CommandError CommandError::invalidIndex(std::int64_t index) {
    return CommandError(Case::invalidIndex, Payload(std::in_place_type<std::int64_t>, index));
}

CommandError CommandError::staleCommand(std::string label) {
    return CommandError(Case::staleCommand, Payload(std::in_place_type<std::string>, std::move(label)));
}

CommandError CommandError::commentNotFound(CommentID id) {
    return CommandError(Case::commentNotFound, commentPayload(std::move(id)));
}

CommandError CommandError::commentAlreadyExists(CommentID id) {
    return CommandError(Case::commentAlreadyExists, commentPayload(std::move(id)));
}

CommandError CommandError::emptyCommentBody(CommentID id) {
    return CommandError(Case::emptyCommentBody, commentPayload(std::move(id)));
}

CommandError CommandError::invalidCommentAnchor(CommentID id) {
    return CommandError(Case::invalidCommentAnchor, commentPayload(std::move(id)));
}

CommandError CommandError::commentReplyAlreadyExists(CommentID id, std::string replyId) {
    return CommandError(Case::commentReplyAlreadyExists, replyPayload(std::move(id), std::move(replyId)));
}

CommandError CommandError::commentReplyNotFound(CommentID id, std::string replyId) {
    return CommandError(Case::commentReplyNotFound, replyPayload(std::move(id), std::move(replyId)));
}

CommandError CommandError::emptyTransaction() {
    return CommandError(Case::emptyTransaction, std::monostate{});
}

CommandError CommandError::nothingToUndo() {
    return CommandError(Case::nothingToUndo, std::monostate{});
}

CommandError CommandError::nothingToRedo() {
    return CommandError(Case::nothingToRedo, std::monostate{});
}

} // namespace zentik
