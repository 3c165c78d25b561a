#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace zentik {

enum class AIPatchErrorCase {
    invalidJSON,
    targetNotFound,
    commentNotFound,
    invalidStyle,
    invalidLayout,
    invalidPayload,
    operationFailed,
    emptyPatch,
};

// What an AI patch error names; a case leaves the members it does not name empty.
struct AIPatchErrorPayload {
    std::size_t index = 0;                // operationFailed: the position in the patch, counted from 0
    std::string op{};                     // invalidPayload, operationFailed: the operation's name as written
    std::optional<NodeID> nodeId{};       // the target; operationFailed has one when its operation names one
    std::optional<CommentID> commentId{}; // commentNotFound
    std::string message{}; // the reader's own description of invalidJSON; the message or reason of the others

    friend bool operator==(const AIPatchErrorPayload&, const AIPatchErrorPayload&) = default;
};

// The error of the AI patch protocol; what() is the case's fixed English text with the payload inserted.
class AIPatchError : public CaseError<AIPatchErrorCase, AIPatchErrorPayload> {
  public:
    static AIPatchError invalidJSON(std::string description) {
        return {Case::invalidJSON, {.message = std::move(description)}};
    }
    static AIPatchError targetNotFound(NodeID id) {
        return {Case::targetNotFound, {.nodeId = std::move(id)}};
    }
    static AIPatchError commentNotFound(CommentID id) {
        return {Case::commentNotFound, {.commentId = std::move(id)}};
    }
    static AIPatchError invalidStyle(NodeID id, std::string message) {
        return {Case::invalidStyle, {.nodeId = std::move(id), .message = std::move(message)}};
    }
    static AIPatchError invalidLayout(NodeID id, std::string message) {
        return {Case::invalidLayout, {.nodeId = std::move(id), .message = std::move(message)}};
    }
    static AIPatchError invalidPayload(std::string op, std::string message) {
        return {Case::invalidPayload, {.op = std::move(op), .message = std::move(message)}};
    }
    static AIPatchError operationFailed(std::size_t index, std::string op, std::optional<NodeID> targetId,
                                        std::string reason) {
        return {Case::operationFailed,
                {.index = index,
                 .op = std::move(op),
                 .nodeId = std::move(targetId),
                 .message = std::move(reason)}};
    }
    static AIPatchError emptyPatch() { return {Case::emptyPatch, {}}; }

  private:
    AIPatchError(Case errorCase, Payload payload);
};

} // namespace zentik
