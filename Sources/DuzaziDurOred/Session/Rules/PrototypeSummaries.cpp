/*
 * Turns the links of the active prototype flow into summaries that carry node names, so views need
 * not look up the document. Both the list and the selected-node query read the flow from the
 * store, pick links by their source node and pass them through prototypeConnectionSummary, which
 * can drop a link. Nothing is cached, and the state is only read.
 */
#include "DuzaziDurOred/Session/Rules/PrototypeSummaries.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"

#include "DuzaziDurOred/Playback/PrototypePlayback.hpp"

#include <algorithm>

namespace zentik {

PrototypeFlow activePrototypeFlow(const EditorState& state) {
    return activeOrDefaultFlow(state.stores.prototypes, state.view.document);
}

std::optional<EditorPrototypeConnectionSummary>
prototypeConnectionSummary(const EditorState& state, const PrototypeConnection& connection) {
    const DesignNode* source = state.view.document.find(connection.sourceId);
    const DesignNode* targetPage = state.view.document.find(connection.action.pageId());
    if (source == nullptr || targetPage == nullptr) {
        return std::nullopt;
    }
    return EditorPrototypeConnectionSummary{
        .id = connection.id.text(),
        .sourceId = connection.sourceId,
        .sourceName = source->name,
        .targetPageId = connection.action.pageId(),
        .targetPageName = targetPage->name,
        .trigger = connection.trigger,
        .transition = connection.transition,
    };
}

std::vector<EditorPrototypeConnectionSummary> prototypeConnectionsForActivePage(const EditorState& state) {
    std::vector<EditorPrototypeConnectionSummary> summaries;
    // The default flow of a store without flows has no links.
    const PrototypeFlow* flow = state.stores.prototypes.activeFlow();
    if (flow == nullptr) {
        return summaries;
    }
    // Pointers are enough here: the flow belongs to the const state and its connections do not
    // change while the list is built.
    std::vector<const PrototypeConnection*> links;
    for (const PrototypeConnection& connection : flow->connections) {
        if (liesOnActivePage(state, connection.sourceId)) {
            links.push_back(&connection);
        }
    }
    // Stable, so links that LinkOrder ranks equal keep the order in which the flow stores them and
    // the list does not shuffle between reads.
    std::stable_sort(links.begin(), links.end(), LinkOrder{});
    for (const PrototypeConnection* link : links) {
        // A link whose source or target page is gone is skipped, so the result can be shorter than
        // the links collected.
        if (std::optional<EditorPrototypeConnectionSummary> summary =
                prototypeConnectionSummary(state, *link)) {
            summaries.push_back(std::move(*summary));
        }
    }
    return summaries;
}

std::optional<EditorPrototypeConnectionSummary> selectedPrototypeConnectionSummary(const EditorState& state) {
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    const PrototypeFlow* flow = state.stores.prototypes.activeFlow();
    if (!primary || flow == nullptr) {
        return std::nullopt;
    }
    // Takes the first link in stored order, not in LinkOrder, so of two links leaving the primary
    // node the one stored earlier is summarised.
    const auto found =
        std::find_if(flow->connections.begin(), flow->connections.end(),
                     [&primary](const PrototypeConnection& link) { return link.sourceId == *primary; });
    return found == flow->connections.end() ? std::nullopt : prototypeConnectionSummary(state, *found);
}

} // namespace zentik
