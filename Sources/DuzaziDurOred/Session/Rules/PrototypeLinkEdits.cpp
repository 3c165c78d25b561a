/*
 * Supplies the steps of an edit to the prototype links. An edit takes a copy of the active flow,
 * gives a new link a free id and the next order, and hands the changed flow back to
 * replaceActivePrototypeFlow. Until that last call the store is unchanged, since the other
 * functions only read.
 */
#include "DuzaziDurOred/Session/Rules/PrototypeLinkEdits.hpp"

#include "DuzaziDurOred/Playback/PrototypePlayback.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"

#include "Platform/FirstFreeNumberedText.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>

namespace zentik {

PrototypeFlow mutableActivePrototypeFlow(const EditorState& state) {
    PrototypeFlow flow = activeOrDefaultFlow(state.stores.prototypes, state.view.document);
    if (!flow.startingPageId) {
        flow.startingPageId = firstPageOf(state.view.document);
    }
    return flow;
}

PrototypeConnectionID uniquePrototypeConnectionID(const EditorState& state, std::string_view base) {
    // Ids are gathered from all flows, not just the active one, so a new id is unique across the
    // store.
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
    // The links need not be sorted by order, so the largest is searched for: orders 0, 5 and 2
    // give 6 next. The list is not empty here, so the iterator can be dereferenced.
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
    // The id is copied first because the flow is moved into the store before the id is needed
    // again for activeFlowId.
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
