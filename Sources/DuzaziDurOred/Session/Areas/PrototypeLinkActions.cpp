/*
 * Sets or deletes the prototype links that start at the primary selected node, in the active flow.
 * Both functions edit a flow of their own, put it into a copy of the prototype store and move that
 * copy into the session. They then record the edit with the earlier stores and ask for the
 * document to be persisted.
 */
#include "DuzaziDurOred/Session/Areas/PrototypeLinkActions.hpp"

#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/PrototypeLinkEdits.hpp"
#include "DuzaziDurOred/Session/Rules/PrototypeSummaries.hpp"

#include "DesignPrototype/PrototypeValidator.hpp"

#include <algorithm>
#include <string>

namespace zentik {

std::optional<EditorPrototypeConnectionSummary> setPrototypeLinkForSelection(PrototypeLinkWriter state,
                                                                             EditRoad changes,
                                                                             const NodeID& targetPageId,
                                                                             PrototypeTransition transition) {
    const std::optional<NodeID> sourceId = state->focus.selection.primaryNodeId();
    if (!sourceId) {
        return std::nullopt;
    }
    const DesignNode* source = state->view.document.find(*sourceId);
    const DesignNode* target = state->view.document.find(targetPageId);
    // A link leads from a node that is not a page to a page, and both must be in the document;
    // otherwise nothing is changed and no summary is returned.
    if (source == nullptr || source->type == NodeType::page || target == nullptr ||
        target->type != NodeType::page) {
        return std::nullopt;
    }

    PrototypeFlow flow = mutableActivePrototypeFlow(*state);
    std::string name = source->name + " -> " + target->name;
    // The first link from this node is reused, so a new target does not add a second link. If
    // "hero" was linked to "p1" and is now linked to "p2", the link leads to p2 but keeps its
    // trigger, its order and the id made from "hero-to-p1".
    const auto existing =
        std::find_if(flow.connections.begin(), flow.connections.end(),
                     [&sourceId](const PrototypeConnection& link) { return link.sourceId == *sourceId; });
    if (existing != flow.connections.end()) {
        existing->name = std::move(name);
        existing->action = PrototypeAction::navigateToPage(targetPageId);
        existing->transition = transition;
    } else {
        // The order is worked out from the flow before the new link is in it, as the arguments are
        // evaluated ahead of the insertion.
        flow.connections.push_back(PrototypeConnection{
            .id =
                uniquePrototypeConnectionID(*state, sourceId->rawValue() + "-to-" + targetPageId.rawValue()),
            .name = std::move(name),
            .sourceId = *sourceId,
            .trigger = PrototypeTrigger::tap,
            .action = PrototypeAction::navigateToPage(targetPageId),
            .transition = transition,
            .order = nextPrototypeConnectionOrder(flow),
        });
    }

    // Checked before it becomes the session's, so a store that already disagrees with the document is
    // neither changed nor half-recorded.
    PrototypeStore candidate = state->stores.prototypes;
    replaceActivePrototypeFlow(candidate, std::move(flow));
    PrototypeValidator().validate(candidate, state->view.document);
    // Copied before the store is replaced, as recordSideStoreEdit below needs the stores as they
    // were before the edit.
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::prototypes,
                        [&candidate](PrototypeStore& prototypes) { prototypes = std::move(candidate); });
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
    // Read after the new store is in the state, so the summary is made with the link in place.
    return selectedPrototypeConnectionSummary(*state);
}

void deletePrototypeLinkForSelection(PrototypeLinkWriter state, EditRoad changes) {
    const std::optional<NodeID> sourceId = state->focus.selection.primaryNodeId();
    if (!sourceId) {
        return;
    }
    PrototypeFlow flow = mutableActivePrototypeFlow(*state);
    // Removes each link that starts at the node, where setting a link changes just the first. With
    // no match the flow keeps its links, and the steps below still run.
    std::erase_if(flow.connections,
                  [&sourceId](const PrototypeConnection& link) { return link.sourceId == *sourceId; });
    PrototypeStore candidate = state->stores.prototypes;
    replaceActivePrototypeFlow(candidate, std::move(flow));
    // Taken ahead of the replacement, for the same reason as when a link is set.
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::prototypes,
                        [&candidate](PrototypeStore& prototypes) { prototypes = std::move(candidate); });
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

} // namespace zentik
