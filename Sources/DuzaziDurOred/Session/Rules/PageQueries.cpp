/*
 * Relates nodes to the document's page list, where a page counts only when it is listed there, and
 * steps from the active page to another.
 */
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include "DesignDocument/AncestorWalk.hpp"

#include <algorithm>
#include <vector>

namespace zentik {

std::optional<NodeID> containingPageId(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    if (node == nullptr) {
        return std::nullopt;
    }
    if (listsPage(state.view.document, id)) {
        return id;
    }
    return nearestAncestorId(state.view.document, id, [&state](const NodeID& parentId) {
        return listsPage(state.view.document, parentId);
    });
}

bool liesOnActivePage(const EditorState& state, const NodeID& id) {
    // Both sides are optional, and two empty ones compare equal: a node on no listed page matches
    // when no page is active.
    return containingPageId(state, id) == state.focus.activePageId;
}

std::optional<NodeID> pageAtOffset(const EditorState& state, std::int64_t offset) {
    const std::vector<NodeID>& pages = state.view.document.pages;
    if (pages.empty()) {
        return std::nullopt;
    }
    const auto listed = state.focus.activePageId
                            ? std::find(pages.begin(), pages.end(), *state.focus.activePageId)
                            : pages.end();
    // An active page that is absent or unlisted counts as place 0. With three pages and the second
    // active, an offset of 5 gives the third and -4 the first.
    const std::int64_t current = listed == pages.end() ? 0 : listed - pages.begin();
    const std::int64_t last = static_cast<std::int64_t>(pages.size()) - 1;
    return pages[static_cast<std::size_t>(std::clamp<std::int64_t>(current + offset, 0, last))];
}

} // namespace zentik
