#include "DesignPrototype/PrototypeValidationError.hpp"

#include <string>
#include <utility>

namespace zentik {

namespace {

using Kind = PrototypeValidationErrorKind;

std::string description(Kind kind, const std::variant<PrototypeFlowID, PrototypeConnectionID>& subject,
                        const std::optional<NodeID>& nodeId) {
    const std::string subjectText =
        std::visit([](const auto& id) -> std::string { return "'" + id.rawValue() + "'"; }, subject);
    const std::string nodeText = "'" + nodeId.value_or(NodeID()).rawValue() + "'";
    switch (kind) {
    case Kind::duplicateFlow:
        return "Prototype flow " + subjectText + " is duplicated.";
    case Kind::duplicateConnection:
        return "Prototype connection " + subjectText + " is duplicated.";
    case Kind::missingStartingPage:
        return "Prototype flow " + subjectText + " starts on missing page " + nodeText + ".";
    case Kind::missingSource:
        return "Prototype connection " + subjectText + " uses missing source " + nodeText + ".";
    case Kind::missingTargetPage:
        return "Prototype connection " + subjectText + " targets missing page " + nodeText + ".";
    }
    return "Prototype " + subjectText + " is invalid.";
}

} // namespace

PrototypeValidationError::PrototypeValidationError(
    Kind kind, std::variant<PrototypeFlowID, PrototypeConnectionID> subject, std::optional<NodeID> nodeId)
    : Error(description(kind, subject, nodeId)), kind_(kind), subject_(std::move(subject)),
      nodeId_(std::move(nodeId)) {}

PrototypeValidationError PrototypeValidationError::duplicateFlow(PrototypeFlowID flowId) {
    return {Kind::duplicateFlow, std::move(flowId), std::nullopt};
}

PrototypeValidationError PrototypeValidationError::duplicateConnection(PrototypeConnectionID connectionId) {
    return {Kind::duplicateConnection, std::move(connectionId), std::nullopt};
}

PrototypeValidationError PrototypeValidationError::missingStartingPage(PrototypeFlowID flowId,
                                                                       NodeID pageId) {
    return {Kind::missingStartingPage, std::move(flowId), std::move(pageId)};
}

PrototypeValidationError PrototypeValidationError::missingSource(PrototypeConnectionID connectionId,
                                                                 NodeID sourceId) {
    return {Kind::missingSource, std::move(connectionId), std::move(sourceId)};
}

PrototypeValidationError PrototypeValidationError::missingTargetPage(PrototypeConnectionID connectionId,
                                                                     NodeID pageId) {
    return {Kind::missingTargetPage, std::move(connectionId), std::move(pageId)};
}

} // namespace zentik
