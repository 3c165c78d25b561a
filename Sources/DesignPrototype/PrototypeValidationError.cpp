/*
 * Words the problems found in a prototype store, quoting the id of the flow or connection and,
 * where a case has one, the node it refers to. For connection c1 and page p9, missingTargetPage
 * reads: Prototype connection 'c1' targets missing page 'p9'.
 */
#include "DesignPrototype/PrototypeValidationError.hpp"

#include <string>

namespace zentik {

namespace {

using Case = PrototypeValidationErrorCase;

std::string description(Case errorCase, const PrototypeValidationErrorPayload& payload) {
    const std::string subjectText =
        std::visit([](const auto& id) -> std::string { return "'" + id.rawValue() + "'"; }, payload.subject);
    // Built before the case is known, so the duplicate cases come through here without a node id;
    // the empty default keeps that from failing, and their messages leave this text out.
    const std::string nodeText = "'" + payload.nodeId.value_or(NodeID()).rawValue() + "'";
    switch (errorCase) {
    case Case::duplicateFlow:
        return "Prototype flow " + subjectText + " is duplicated.";
    case Case::duplicateConnection:
        return "Prototype connection " + subjectText + " is duplicated.";
    case Case::missingStartingPage:
        return "Prototype flow " + subjectText + " starts on missing page " + nodeText + ".";
    case Case::missingSource:
        return "Prototype connection " + subjectText + " uses missing source " + nodeText + ".";
    case Case::missingTargetPage:
        return "Prototype connection " + subjectText + " targets missing page " + nodeText + ".";
    }
    return "Prototype " + subjectText + " is invalid.";
}

} // namespace

PrototypeValidationError::PrototypeValidationError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
