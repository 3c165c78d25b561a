/*
 * Words the message of a CommandError from its case and payload. The factories in the header pair
 * a case with its payload and pass both to the private constructor, which hands them to CaseError
 * together with `description`. That function picks the sentence by case and reads the payload type
 * the factory stored, so the two must stay in step: a new case needs a factory and a branch here
 * that agree on the type.
 */
#include "DesignCommands/CommandErrors.hpp"

#include "Platform/NumberText.hpp"

#include <string_view>
#include <utility>

namespace zentik {

namespace {

using Case = CommandError::Case;

// std::get throws std::bad_variant_access when the payload holds another type, so only cases built
// with a NodeID may come here.
std::string quotedNode(const CommandError::Payload& payload) {
    return "'" + std::get<NodeID>(payload).rawValue() + "'";
}

std::string quotedComment(const CommandError::Payload& payload) {
    return "'" + std::get<CommentID>(payload).rawValue() + "'";
}

// The reason follows the full stop unchanged, so it should read as a sentence of its own: node
// 'n1', property "layout" and reason "Gap is negative." give "Node 'n1' has invalid layout. Gap is
// negative."
std::string ruleText(const CommandError::Payload& payload, std::string_view property) {
    const auto& rule = std::get<CommandErrorRule>(payload);
    return "Node '" + rule.nodeId.rawValue() + "' has invalid " + std::string(property) + ". " + rule.reason;
}

std::string description(Case errorCase, const CommandError::Payload& payload) {
    // There is no default label, so a compiler that checks enum switches can point out a case left
    // without a message.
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
    case Case::nonFiniteNumber:
        return "Node " + quotedNode(payload) + " cannot hold a number that is infinite or not a number.";
    case Case::invalidText:
        // The one case whose factories store two different id types, so the type held chooses the
        // wording. The outer parentheses are needed because + binds tighter than ?:, and without
        // them only the comment wording would get the ending.
        return (std::holds_alternative<NodeID>(payload) ? "Node " + quotedNode(payload)
                                                        : "Comment " + quotedComment(payload)) +
               " cannot hold text that is not valid UTF-8.";
    case Case::invalidStyle:
        return ruleText(payload, "style");
    case Case::invalidLayout:
        return ruleText(payload, "layout");
    case Case::invalidImageCrop:
        return ruleText(payload, "image crop");
    case Case::pageSizeNotPositive:
        return "Page " + quotedNode(payload) + " has non-positive resolved size.";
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
        const auto& reply = std::get<CommandErrorReply>(payload);
        return "Comment '" + reply.commentId.rawValue() + "' already has reply '" + reply.replyId + "'.";
    }
    case Case::commentReplyNotFound: {
        const auto& reply = std::get<CommandErrorReply>(payload);
        return "Comment '" + reply.commentId.rawValue() + "' does not have reply '" + reply.replyId + "'.";
    }
    case Case::emptyTransaction:
        return "Transaction must contain at least one command.";
    case Case::nothingToUndo:
        return "There is no transaction to undo.";
    case Case::nothingToRedo:
        return "There is no transaction to redo.";
    }
    // Each enumerator returns above; this line is for a value outside the enum.
    return {};
}

} // namespace

CommandError::CommandError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
