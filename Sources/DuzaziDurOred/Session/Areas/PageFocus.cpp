/*
 * Keeps the active page in the focus in step with the selection and copies it into the timeline.
 * Each write applies an edited copy of one state part; the timeline holds its own page id, which
 * the focus writes here do not touch.
 */
#include "DuzaziDurOred/Session/Areas/PageFocus.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"

#include <utility>

namespace zentik {

void clearPageFocus(PageFocusWriter state) {
    // The page and the selection go in two writes, the second one naming the selection field as an
    // argument of its own.
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.activePageId = std::nullopt; }));
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                     EditorSessionField::selection);
}

void followContainingPage(PageFocusWriter state, const NodeID& id) {
    // A page already active, as spelled, is not written again: each write copies the focus, a large
    // selection included.
    std::optional<NodeID> page = containingPageId(*state, id);
    const std::optional<NodeID>& active = state->focus.activePageId;
    if (page && !(active && active->rawValue() == page->rawValue())) {
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = std::move(page); }));
    }
}

void copyActivePageIntoTimeline(TimelinePageWriter state) {
    state.applyTimeline(edited(state->animationTimeline, [&state](AnimationTimelineState& timeline) {
        timeline.activePageId = state->focus.activePageId;
    }));
}

} // namespace zentik
