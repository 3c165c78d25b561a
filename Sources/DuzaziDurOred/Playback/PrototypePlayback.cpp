/*
 * Returns a copy of the store's active flow or a default made from the document's page list, so
 * callers have a flow either way.
 */
#include "DuzaziDurOred/Playback/PrototypePlayback.hpp"

#include <optional>
#include <utility>

namespace zentik {

PrototypeFlow activeOrDefaultFlow(const PrototypeStore& store, const DesignDocument& document) {
    if (const PrototypeFlow* flow = store.activeFlow()) {
        return *flow;
    }
    // Stays empty for a document without pages, where front() would be undefined.
    std::optional<NodeID> firstPage;
    if (!document.pages.empty()) {
        firstPage = document.pages.front();
    }
    return PrototypeFlow{.id = PrototypeFlowID("main"),
                         .name = "Main flow",
                         .startingPageId = std::move(firstPage),
                         .connections = {}};
}

} // namespace zentik
