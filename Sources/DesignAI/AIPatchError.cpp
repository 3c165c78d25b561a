/*
 * Builds the message text of each AI patch error. The constructor hands the case, the payload and
 * the formatting function to the shared error base.
 */
#include "DesignAI/AIPatchError.hpp"

#include <string>

namespace zentik {

namespace {

using Case = AIPatchErrorCase;

// A missing node id becomes empty text, so the cases that always quote the node show '' for it.
std::string description(Case errorCase, const AIPatchErrorPayload& payload) {
    const std::string node = payload.nodeId ? payload.nodeId->rawValue() : std::string();
    switch (errorCase) {
    case Case::invalidJSON:
        return "AI patch could not be decoded: " + payload.message;
    case Case::targetNotFound:
        return "AI patch references missing target '" + node + "'.";
    case Case::commentNotFound:
        return "AI patch references missing comment '" + payload.commentId.value_or(CommentID()).rawValue() +
               "'.";
    case Case::invalidStyle:
        return "AI patch has invalid style for '" + node + "': " + payload.message;
    case Case::invalidLayout:
        return "AI patch has invalid layout for '" + node + "': " + payload.message;
    case Case::invalidPayload:
        return "AI patch has invalid payload for '" + payload.op + "': " + payload.message;
    // The target is optional here, so its clause is left out when absent. Index 2, op `moveNode`,
    // node `a` and message `no` give "AI patch operation 2 'moveNode' failed for 'a': no", which
    // is the third operation.
    case Case::operationFailed: {
        std::string text =
            "AI patch operation " + std::to_string(payload.index) + " '" + payload.op + "' failed";
        if (payload.nodeId) {
            text += " for '" + node + "'";
        }
        return text + ": " + payload.message;
    }
    case Case::emptyPatch:
        return "AI patch must contain at least one operation.";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace

AIPatchError::AIPatchError(Case errorCase, Payload payload)
    : CaseError(errorCase, std::move(payload), description) {}

} // namespace zentik
