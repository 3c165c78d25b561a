/*
 * Checks a prototype store against the document it links into, in one pass that stops at the first
 * problem by throwing. The order of the checks therefore decides which error a store with several
 * faults reports.
 */
#include "DesignPrototype/PrototypeValidator.hpp"

#include "DesignPrototype/PrototypeValidationError.hpp"

#include <unordered_set>

namespace zentik {

namespace {

bool isPage(const DesignDocument& document, const NodeID& id) {
    const DesignNode* node = document.find(id);
    return node != nullptr && node->type == NodeType::page;
}

} // namespace

void PrototypeValidator::validate(const PrototypeStore& store, const DesignDocument& document) const {
    // Both sets span the whole store: connection ids must be unique across flows, not only within one.
    std::unordered_set<PrototypeFlowID> flowIds;
    std::unordered_set<PrototypeConnectionID> connectionIds;
    for (const PrototypeFlow& flow : store.flows) {
        // insert reports false when the id is already in the set, so the second holder of an id is
        // the one refused.
        if (!flowIds.insert(flow.id).second) {
            throw PrototypeValidationError::duplicateFlow(flow.id);
        }
        // A flow without a starting page passes.
        if (flow.startingPageId && !isPage(document, *flow.startingPageId)) {
            throw PrototypeValidationError::missingStartingPage(flow.id, *flow.startingPageId);
        }
        for (const PrototypeConnection& connection : flow.connections) {
            // If flows A and B each hold a connection c1, the one in B fails here, as the set is
            // not reset between flows.
            if (!connectionIds.insert(connection.id).second) {
                throw PrototypeValidationError::duplicateConnection(connection.id);
            }
            if (!document.contains(connection.sourceId)) {
                throw PrototypeValidationError::missingSource(connection.id, connection.sourceId);
            }
            const NodeID& target = connection.action.pageId();
            if (!isPage(document, target)) {
                throw PrototypeValidationError::missingTargetPage(connection.id, target);
            }
        }
    }
}

} // namespace zentik
