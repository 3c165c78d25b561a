/*
 * Answers what the page list holds and which viewport size its first page asks for.
 */
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"

#include <algorithm>

namespace zentik {

std::optional<NodeID> firstPageOf(const DesignDocument& document) {
    if (document.pages.empty()) {
        return std::nullopt;
    }
    return document.pages.front();
}

bool listsPage(const DesignDocument& document, const NodeID& pageId) {
    return std::find(document.pages.begin(), document.pages.end(), pageId) != document.pages.end();
}

Size viewportSizeFor(const EditorState& state, const DesignDocument& document) {
    const std::optional<NodeID> firstPage = firstPageOf(document);
    // An empty list and a first id without a node both end in null, which keeps the current size.
    const DesignNode* page = firstPage ? document.find(*firstPage) : nullptr;
    if (page == nullptr) {
        return state.view.viewportSize;
    }
    const LayoutProperties& layout = page->authored.layout;
    // Each axis falls back alone: fixed width 390 without a fixed height, in a 1200 by 800
    // viewport, gives 390 by 800.
    return Size{layout.fixedWidth().value_or(state.view.viewportSize.width),
                layout.fixedHeight().value_or(state.view.viewportSize.height)};
}

} // namespace zentik
