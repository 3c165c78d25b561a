#include "DuzaziDurOred/Session/Areas/PageFocus.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include "DesignDocument/AncestorWalk.hpp"

#include <algorithm>
#include <utility>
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
    const std::int64_t current = listed == pages.end() ? 0 : listed - pages.begin();
    const std::int64_t last = static_cast<std::int64_t>(pages.size()) - 1;
    return pages[static_cast<std::size_t>(std::clamp<std::int64_t>(current + offset, 0, last))];
}

void clearPageFocus(ObservedEditorState& state) {
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.activePageId = std::nullopt; }));
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                     EditorSessionField::selection);
}

void followContainingPage(ObservedEditorState& state, const NodeID& id) {
    if (std::optional<NodeID> page = containingPageId(*state, id)) {
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = std::move(page); }));
    }
}

void copyActivePageIntoTimeline(ObservedEditorState& state) {
    state.applyTimeline(edited(state->animationTimeline, [&state](AnimationTimelineState& timeline) {
        timeline.activePageId = state->focus.activePageId;
    }));
}

} // namespace zentik
