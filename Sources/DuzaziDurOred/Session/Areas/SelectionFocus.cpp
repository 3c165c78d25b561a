/*
 * Moves the editor's selection between nodes, comments and pages, and brings the page in focus and
 * the timeline along with it. Each step edits a copy of the current focus and applies it, so the
 * next step reads what the one before left behind. Selecting nodes drops the selected comment
 * first, then sets the selection, follows the page and copies it into the timeline, and syncs the
 * selected animation last. Stepping to a neighbouring page goes through focusPage, which sets page
 * and timeline directly.
 */
#include "DuzaziDurOred/Session/Areas/SelectionFocus.hpp"

#include "DuzaziDurOred/Session/Areas/EditorChromeChoices.hpp"
#include "DuzaziDurOred/Session/Areas/PageFocus.hpp"
#include "DuzaziDurOred/Session/Road/FocusRepair.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"

namespace zentik {

void select(SelectionWriter state, const std::optional<NodeID>& id) {
    state.applyFocus(
        edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    // Without an id the selection is emptied and the active page stays as it was, since there is
    // no node whose page could be followed.
    if (id) {
        state.applyFocus(edited(state->focus, [&id](EditorFocus& focus) { focus.selection.select(*id); }));
        followContainingPage(state, *id);
        copyActivePageIntoTimeline(state);
    } else {
        state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                         EditorSessionField::selection);
    }
    syncSelectedAnimationWithSelection(state);
}

void select(SelectionWriter state, const std::vector<NodeID>& ids) {
    if (state->focus.selectedCommentId) { // only then: each edit copies the selection it replaces
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
    // Made beside the focus rather than edited into a copy of it, which would copy the selection it replaces.
    state.applyFocus(
        EditorFocus{SelectionState(ids), state->focus.activePageId, state->focus.selectedCommentId});
    // The first id alone decides the page: for {a, b} on two different pages, the page of a is
    // followed. An empty list clears the selection and leaves the page alone.
    if (!ids.empty()) {
        followContainingPage(state, ids.front());
        copyActivePageIntoTimeline(state);
    }
    syncSelectedAnimationWithSelection(state);
}

void toggleSelection(SelectionWriter state, const NodeID& id) {
    state.applyFocus(
        edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    state.applyFocus(edited(state->focus, [&id](EditorFocus& focus) { focus.selection.toggle(id); }));
    // The page follows the toggled node without looking at whether it ended up selected.
    followContainingPage(state, id);
    copyActivePageIntoTimeline(state);
    syncSelectedAnimationWithSelection(state);
}

void selectComment(CommentSelectionWriter state, const CommentID& id) {
    const DesignComment* comment = state->view.document.comments[id];
    // An unknown id only drops the selected comment; the tool and the selected nodes are left as
    // they are.
    if (comment == nullptr) {
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
        return;
    }
    // Copied before switching tools, which may notify observers.
    const std::optional<NodeID> anchorNodeId = comment->anchor.liveNodeId();
    switchTool(state, EditorTool::comment);
    state.applyFocus(edited(state->focus, [&](EditorFocus& focus) { focus.selectedCommentId = id; }));
    // A comment may have no live node, or one the document no longer contains. It stays selected
    // then, but no node does, and the page does not change.
    if (!anchorNodeId || !state->view.document.contains(*anchorNodeId)) {
        state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                         EditorSessionField::selection);
        return;
    }
    state.applyFocus(
        edited(state->focus, [&anchorNodeId](EditorFocus& focus) { focus.selection.select(*anchorNodeId); }));
    followContainingPage(state, *anchorNodeId);
}

void focusPage(SelectionWriter state, const NodeID& id) {
    // An id the document does not list as a page is ignored, so focus, timeline and selection stay
    // unchanged.
    if (!listsPage(state->view.document, id)) {
        return;
    }
    state.applyFocus(edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = id; }));
    // Page and scrub time change in one edit, so the new page is not applied with the old page's
    // time.
    state.applyTimeline(edited(state->animationTimeline, [&id](AnimationTimelineState& timeline) {
        timeline.activePageId = id;
        timeline.scrubTime = 0;
    }));
    state.applyFocus(edited(state->focus, [&id](EditorFocus& focus) { focus.selection.select(id); }));
    syncSelectedAnimationWithSelection(state);
}

void focusNextPage(SelectionWriter state) {
    // With no page at offset 1 the page focus is cleared rather than left on the current page.
    if (const std::optional<NodeID> page = pageAtOffset(*state, 1)) {
        focusPage(state, *page);
    } else {
        clearPageFocus(state);
    }
}

void focusPreviousPage(SelectionWriter state) {
    if (const std::optional<NodeID> page = pageAtOffset(*state, -1)) {
        focusPage(state, *page);
    } else {
        clearPageFocus(state);
    }
}

} // namespace zentik
