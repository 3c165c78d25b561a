#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Error.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace zentik {

// The error of the AI patch protocol. Two errors are equal when case and payload are equal; what() is the
// case's fixed English text with the payload inserted.
class AIPatchError : public Error {
  public:
    struct InvalidJSON {
        std::string description; // the reader's own description of the failure
        friend bool operator==(const InvalidJSON&, const InvalidJSON&) = default;
    };
    struct TargetNotFound {
        NodeID id;
        friend bool operator==(const TargetNotFound&, const TargetNotFound&) = default;
    };
    struct CommentNotFound {
        CommentID id;
        friend bool operator==(const CommentNotFound&, const CommentNotFound&) = default;
    };
    struct InvalidStyle {
        NodeID id;
        std::string message;
        friend bool operator==(const InvalidStyle&, const InvalidStyle&) = default;
    };
    struct InvalidLayout {
        NodeID id;
        std::string message;
        friend bool operator==(const InvalidLayout&, const InvalidLayout&) = default;
    };
    struct InvalidPayload {
        std::string op; // the operation's name as written
        std::string message;
        friend bool operator==(const InvalidPayload&, const InvalidPayload&) = default;
    };
    struct OperationFailed {
        std::size_t index; // position in the patch, counted from 0
        std::string op;
        std::optional<NodeID> targetId;
        std::string reason;
        friend bool operator==(const OperationFailed&, const OperationFailed&) = default;
    };
    struct EmptyPatch {
        friend bool operator==(const EmptyPatch&, const EmptyPatch&) = default;
    };

    // Alternatives in case order.
    using Value = std::variant<InvalidJSON, TargetNotFound, CommentNotFound, InvalidStyle, InvalidLayout,
                               InvalidPayload, OperationFailed, EmptyPatch>;

    static AIPatchError invalidJSON(std::string description);
    static AIPatchError targetNotFound(NodeID id);
    static AIPatchError commentNotFound(CommentID id);
    static AIPatchError invalidStyle(NodeID id, std::string message);
    static AIPatchError invalidLayout(NodeID id, std::string message);
    static AIPatchError invalidPayload(std::string op, std::string message);
    static AIPatchError operationFailed(std::size_t index, std::string op, std::optional<NodeID> targetId,
                                        std::string reason);
    static AIPatchError emptyPatch();

    const Value& value() const noexcept { return value_; }

    friend bool operator==(const AIPatchError& lhs, const AIPatchError& rhs) {
        return lhs.value_ == rhs.value_;
    }

  private:
    explicit AIPatchError(Value value);

    Value value_;
};

} // namespace zentik
