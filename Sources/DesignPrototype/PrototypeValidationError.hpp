#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DesignPrototype/PrototypeIdentifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <variant>

namespace zentik {

enum class PrototypeValidationErrorKind {
    duplicateFlow,
    duplicateConnection,
    missingStartingPage,
    missingSource,
    missingTargetPage,
};

// The first problem of a prototype store against a document. Two errors are equal when kind and payload are
// equal; what() is the fixed English text with the ids inserted as written.
class PrototypeValidationError : public Error {
  public:
    static PrototypeValidationError duplicateFlow(PrototypeFlowID flowId);
    static PrototypeValidationError duplicateConnection(PrototypeConnectionID connectionId);
    // Also when the node exists but is not a page.
    static PrototypeValidationError missingStartingPage(PrototypeFlowID flowId, NodeID pageId);
    static PrototypeValidationError missingSource(PrototypeConnectionID connectionId, NodeID sourceId);
    // Also when the node exists but is not a page.
    static PrototypeValidationError missingTargetPage(PrototypeConnectionID connectionId, NodeID pageId);

    PrototypeValidationErrorKind kind() const noexcept { return kind_; }
    // The flow of duplicateFlow and missingStartingPage, the connection of the other kinds.
    const std::variant<PrototypeFlowID, PrototypeConnectionID>& subject() const noexcept { return subject_; }
    // The starting page, source or target page; none for the duplicate kinds.
    const std::optional<NodeID>& nodeId() const noexcept { return nodeId_; }

    friend bool operator==(const PrototypeValidationError& lhs, const PrototypeValidationError& rhs) {
        return lhs.kind_ == rhs.kind_ && lhs.subject_ == rhs.subject_ && lhs.nodeId_ == rhs.nodeId_;
    }

  private:
    PrototypeValidationError(PrototypeValidationErrorKind kind,
                             std::variant<PrototypeFlowID, PrototypeConnectionID> subject,
                             std::optional<NodeID> nodeId);

    PrototypeValidationErrorKind kind_;
    std::variant<PrototypeFlowID, PrototypeConnectionID> subject_;
    std::optional<NodeID> nodeId_;
};

} // namespace zentik
