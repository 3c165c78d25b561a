#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DesignPrototype/PrototypeIdentifiers.hpp"
#include "Platform/Error.hpp"

#include <optional>
#include <utility>
#include <variant>

namespace zentik {

enum class PrototypeValidationErrorCase {
    duplicateFlow,
    duplicateConnection,
    missingStartingPage,
    missingSource,
    missingTargetPage,
};

// What a prototype error names.
struct PrototypeValidationErrorPayload {
    // The flow of duplicateFlow and missingStartingPage, the connection of the other cases.
    std::variant<PrototypeFlowID, PrototypeConnectionID> subject;
    // The starting page, source or target page; none for the duplicate cases.
    std::optional<NodeID> nodeId{};

    friend bool operator==(const PrototypeValidationErrorPayload&,
                           const PrototypeValidationErrorPayload&) = default;
};

// The first problem of a prototype store against a document; what() is the fixed English text with the ids
// inserted as written.
class PrototypeValidationError
    : public CaseError<PrototypeValidationErrorCase, PrototypeValidationErrorPayload> {
  public:
    static PrototypeValidationError duplicateFlow(PrototypeFlowID flowId) {
        return {Case::duplicateFlow, {std::move(flowId)}};
    }
    static PrototypeValidationError duplicateConnection(PrototypeConnectionID connectionId) {
        return {Case::duplicateConnection, {std::move(connectionId)}};
    }
    // Also when the node exists but is not a page.
    static PrototypeValidationError missingStartingPage(PrototypeFlowID flowId, NodeID pageId) {
        return {Case::missingStartingPage, {std::move(flowId), std::move(pageId)}};
    }
    static PrototypeValidationError missingSource(PrototypeConnectionID connectionId, NodeID sourceId) {
        return {Case::missingSource, {std::move(connectionId), std::move(sourceId)}};
    }
    // Also when the node exists but is not a page.
    static PrototypeValidationError missingTargetPage(PrototypeConnectionID connectionId, NodeID pageId) {
        return {Case::missingTargetPage, {std::move(connectionId), std::move(pageId)}};
    }

  private:
    PrototypeValidationError(Case errorCase, Payload payload);
};

} // namespace zentik
