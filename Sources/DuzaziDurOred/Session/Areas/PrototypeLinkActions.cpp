#include "DuzaziDurOred/Session/Areas/PrototypeLinkActions.hpp"

#include "DuzaziDurOred/Playback/PrototypePlayback.hpp"
#include "DuzaziDurOred/Session/Road/DocumentChanges.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/Rules/PrototypeSummaries.hpp"

#include "DesignPrototype/PrototypeValidator.hpp"
#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>

namespace zentik {

std::optional<EditorPrototypeConnectionSummary> setPrototypeLinkForSelection(ObservedEditorState& state,
                                                                             DocumentChanges& changes,
                                                                             const NodeID& targetPageId,
                                                                             PrototypeTransition transition) {
    const std::optional<NodeID> sourceId = state->focus.selection.primaryNodeId();
    if (!sourceId) {
        return std::nullopt;
    }
    const DesignNode* source = state->view.document.find(*sourceId);
    const DesignNode* target = state->view.document.find(targetPageId);
    if (source == nullptr || source->type == NodeType::page || target == nullptr ||
        target->type != NodeType::page) {
        return std::nullopt;
    }

    PrototypeFlow flow = mutableActivePrototypeFlow(*state);
    std::string name = source->name + " -> " + target->name;
    const auto existing =
        std::find_if(flow.connections.begin(), flow.connections.end(),
                     [&sourceId](const PrototypeConnection& link) { return link.sourceId == *sourceId; });
    if (existing != flow.connections.end()) {
        existing->name = std::move(name);
        existing->action = PrototypeAction::navigateToPage(targetPageId);
        existing->transition = transition;
    } else {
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
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::prototypes,
                        [&candidate](PrototypeStore& prototypes) { prototypes = std::move(candidate); });
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
    return selectedPrototypeConnectionSummary(*state);
}

void deletePrototypeLinkForSelection(ObservedEditorState& state, DocumentChanges& changes) {
    const std::optional<NodeID> sourceId = state->focus.selection.primaryNodeId();
    if (!sourceId) {
        return;
    }
    PrototypeFlow flow = mutableActivePrototypeFlow(*state);
    std::erase_if(flow.connections,
                  [&sourceId](const PrototypeConnection& link) { return link.sourceId == *sourceId; });
    PrototypeStore candidate = state->stores.prototypes;
    replaceActivePrototypeFlow(candidate, std::move(flow));
    const EditorSideStores before = state->stores;
    state.editSideStore(&EditorSideStores::prototypes,
                        [&candidate](PrototypeStore& prototypes) { prototypes = std::move(candidate); });
    changes.recordSideStoreEdit(before);
    changes.persistActiveDocumentIfAvailable();
}

PrototypeFlow mutableActivePrototypeFlow(const EditorState& state) {
    PrototypeFlow flow = activeOrDefaultFlow(state.stores.prototypes, state.view.document);
    if (!flow.startingPageId) {
        flow.startingPageId = firstPageOf(state.view.document);
    }
    return flow;
}

PrototypeConnectionID uniquePrototypeConnectionID(const EditorState& state, std::string_view base) {
    std::unordered_set<PrototypeConnectionID> taken;
    for (const PrototypeFlow& flow : state.stores.prototypes.flows) {
        for (const PrototypeConnection& link : flow.connections) {
            taken.insert(link.id);
        }
    }
    return PrototypeConnectionID(firstFreeNumberedText(base, [&taken](const std::string& candidate) {
        return taken.contains(PrototypeConnectionID(candidate));
    }));
}

std::int64_t nextPrototypeConnectionOrder(const PrototypeFlow& flow) {
    if (flow.connections.empty()) {
        return 0;
    }
    const std::int64_t largest =
        std::max_element(flow.connections.begin(), flow.connections.end(),
                         [](const PrototypeConnection& left, const PrototypeConnection& right) {
                             return left.order < right.order;
                         })
            ->order;
    // Orders come from files; one past the largest representable order would overflow. Orders may repeat.
    return largest == std::numeric_limits<std::int64_t>::max() ? largest : largest + 1;
}

void replaceActivePrototypeFlow(PrototypeStore& store, PrototypeFlow flow) {
    PrototypeFlowID flowId = flow.id;
    const auto same = std::find_if(store.flows.begin(), store.flows.end(),
                                   [&flowId](const PrototypeFlow& stored) { return stored.id == flowId; });
    if (same != store.flows.end()) {
        *same = std::move(flow);
    } else {
        store.flows.push_back(std::move(flow));
    }
    store.activeFlowId = std::move(flowId);
}

} // namespace zentik
