#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace zentik {

enum class CommandErrorCase {
    nodeNotFound,
    parentNotFound,
    nodeAlreadyExists,
    invalidNodeType,
    invalidParent,
    invalidIndex,
    nonFiniteNumber,
    invalidText,
    invalidStyle,
    invalidLayout,
    invalidImageCrop,
    pageSizeNotPositive,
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

// The payload of the two reply cases.
struct CommandErrorReply {
    CommentID commentId;
    std::string replyId;

    friend bool operator==(const CommandErrorReply&, const CommandErrorReply&) = default;
};

// The payload of the value-rule cases: the node and the reason of the rule its new value breaks.
struct CommandErrorRule {
    NodeID nodeId;
    std::string reason;

    friend bool operator==(const CommandErrorRule&, const CommandErrorRule&) = default;
};

// The error of the command layer: the commands' own checks and the bus. Document errors raised under a
// command pass through as they are and never become one of these. what() is the case's fixed text with the
// payload inserted as it is. The payload is a node id, an index, a command label, a comment id, a comment
// with a reply id, a node with a rule's reason, or nothing.
class CommandError
    : public CaseError<CommandErrorCase, std::variant<std::monostate, NodeID, std::int64_t, std::string,
                                                      CommentID, CommandErrorReply, CommandErrorRule>> {
  public:
    static CommandError nodeNotFound(NodeID id) { return {Case::nodeNotFound, std::move(id)}; }
    static CommandError parentNotFound(NodeID id) { return {Case::parentNotFound, std::move(id)}; }
    static CommandError nodeAlreadyExists(NodeID id) { return {Case::nodeAlreadyExists, std::move(id)}; }
    static CommandError invalidNodeType(NodeID id) { return {Case::invalidNodeType, std::move(id)}; }
    static CommandError invalidParent(NodeID id) { return {Case::invalidParent, std::move(id)}; }
    static CommandError invalidIndex(std::int64_t index) { return {Case::invalidIndex, index}; }
    // Names the node that would have stored an infinite or NaN number, which no project file can hold.
    static CommandError nonFiniteNumber(NodeID id) { return {Case::nonFiniteNumber, std::move(id)}; }
    // Names the node or comment that would have stored a text that is not UTF-8, which no project file can
    // hold.
    static CommandError invalidText(NodeID id) { return {Case::invalidText, std::move(id)}; }
    static CommandError invalidText(CommentID id) { return {Case::invalidText, std::move(id)}; }
    // A new style, layout or image crop value breaks the rule `reason` states.
    static CommandError invalidStyle(NodeID id, std::string reason) {
        return {Case::invalidStyle, CommandErrorRule{std::move(id), std::move(reason)}};
    }
    static CommandError invalidLayout(NodeID id, std::string reason) {
        return {Case::invalidLayout, CommandErrorRule{std::move(id), std::move(reason)}};
    }
    static CommandError invalidImageCrop(NodeID id, std::string reason) {
        return {Case::invalidImageCrop, CommandErrorRule{std::move(id), std::move(reason)}};
    }
    // Names the page a new fixed width or height of 0 or less would leave without an area to draw.
    static CommandError pageSizeNotPositive(NodeID id) { return {Case::pageSizeNotPositive, std::move(id)}; }
    // Carries the label of the command whose inverse could not be built.
    static CommandError staleCommand(std::string label) {
        return {Case::staleCommand, Payload(std::in_place_type<std::string>, std::move(label))};
    }
    static CommandError commentNotFound(CommentID id) { return {Case::commentNotFound, std::move(id)}; }
    static CommandError commentAlreadyExists(CommentID id) {
        return {Case::commentAlreadyExists, std::move(id)};
    }
    static CommandError emptyCommentBody(CommentID id) { return {Case::emptyCommentBody, std::move(id)}; }
    static CommandError invalidCommentAnchor(CommentID id) {
        return {Case::invalidCommentAnchor, std::move(id)};
    }
    static CommandError commentReplyAlreadyExists(CommentID id, std::string replyId) {
        return {Case::commentReplyAlreadyExists, CommandErrorReply{std::move(id), std::move(replyId)}};
    }
    static CommandError commentReplyNotFound(CommentID id, std::string replyId) {
        return {Case::commentReplyNotFound, CommandErrorReply{std::move(id), std::move(replyId)}};
    }
    static CommandError emptyTransaction() { return {Case::emptyTransaction, {}}; }
    static CommandError nothingToUndo() { return {Case::nothingToUndo, {}}; }
    static CommandError nothingToRedo() { return {Case::nothingToRedo, {}}; }

  private:
    CommandError(Case errorCase, Payload payload);
};

} // namespace zentik
