/*
 * Brings the selection, the running presentation and preview, and the timeline's chosen animation
 * back in line with the content the editor state now holds. Each repair reads the state through
 * its writer, edits a copy of one sub-value and hands that copy to an apply, so nothing is changed
 * behind the observers' backs. The timeline repair ends by calling the sync below it; the other
 * repairs stand alone.
 */
#include "DuzaziDurOred/Session/Road/FocusRepair.hpp"
#include "DuzaziDurOred/Session/Road/ObservedEditorState.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"
#include "DuzaziDurOred/Session/Rules/DocumentPages.hpp"
#include "DuzaziDurOred/Session/Rules/SelectionQueries.hpp"

#include <algorithm>

namespace zentik {

namespace {

// The page a runtime shows; none for an index outside its list.
template <class Entry>
const NodeID* shownPageId(const std::vector<Entry>& entries, std::int64_t currentIndex) {
    // With three entries the indexes 0 to 2 pass, while -1 and 3 give null; an empty list gives
    // null for every index. The sign is tested before the cast to an unsigned index.
    if (currentIndex < 0 || currentIndex >= static_cast<std::int64_t>(entries.size())) {
        return nullptr;
    }
    // Points into the runtime's own list, so it must be used before that runtime is replaced or
    // reset.
    return &entries[static_cast<std::size_t>(currentIndex)].pageId;
}

} // namespace

// A missing primary id clears the whole selection; with the primary present, only the other ids that name
// no node leave it, so a later drag of the selection never meets a node that is gone.
void dropMissingSelectedIds(SelectionRepairWriter state) {
    const std::optional<NodeID> primary = state->focus.selection.primaryNodeId();
    if (!primary) {
        return;
    }
    if (!state->view.document.contains(*primary)) {
        // Naming the selection field has the change reported even if the cleared value compares
        // equal to the stored one.
        state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                         EditorSessionField::selection);
        return;
    }
    const std::vector<NodeID>& selected = state->focus.selection.selectedNodeIds();
    std::vector<const DesignNode*> found(selected.size());
    // One slot is filled for each selected id, and a null slot marks an id with no node.
    state->view.document.findEach(selected, found.data());
    if (std::find(found.begin(), found.end(), nullptr) == found.end()) {
        return; // nothing to drop, so a large selection is not copied to find that out
    }
    // Ids A, B, C with B gone become A, C in the same order. The primary was found above, so the
    // list kept is not empty.
    state.applyFocus(edited(state->focus, [&state](EditorFocus& focus) {
        std::vector<NodeID> kept;
        for (const NodeID& id : focus.selection.selectedNodeIds()) {
            if (state->view.document.contains(id)) {
                kept.push_back(id);
            }
        }
        focus.selection = SelectionState(kept);
    }));
}

// An index outside the runtime's list counts as a missing page, so a runtime without entries ends
// as well. The two runtimes are tested apart, and ending one leaves the other running.
void endRuntimesOnMissingPages(RuntimeRepairWriter state) {
    const auto showsListedPage = [&state](const NodeID* pageId) {
        return pageId != nullptr && listsPage(state->view.document, *pageId);
    };
    if (state->playback.presentationRuntime &&
        !showsListedPage(shownPageId(state->playback.presentationRuntime->slides,
                                     state->playback.presentationRuntime->currentIndex))) {
        state.applyPlayback(edited(
            state->playback, [&](EditorPlayback& playback) { playback.presentationRuntime = std::nullopt; }));
    }
    if (state->playback.prototypePreviewRuntime &&
        !showsListedPage(shownPageId(state->playback.prototypePreviewRuntime->screens,
                                     state->playback.prototypePreviewRuntime->currentIndex))) {
        state.applyPlayback(edited(state->playback, [&](EditorPlayback& playback) {
            playback.prototypePreviewRuntime = std::nullopt;
        }));
    }
}

void normalizeAnimationSelection(AnimationRepairWriter state) {
    const std::optional<AnimationID>& selected = state->animationTimeline.selectedAnimationId;
    if (selected && findAnimation(*state, *selected) == nullptr) {
        // Must be stored before the sync, which computes its answer from the state and would
        // otherwise still find the missing id there.
        state.applyTimeline(
            edited(state->animationTimeline,
                   [](AnimationTimelineState& timeline) { timeline.selectedAnimationId.reset(); }),
            EditorSessionField::animationTimeline);
    }
    syncSelectedAnimationWithSelection(state);
}

void syncSelectedAnimationWithSelection(AnimationRepairWriter state) {
    // The edit works on a copy, so syncedSelectedAnimationId still reads the stored timeline, with
    // its old easing and old selected id.
    state.applyTimeline(edited(state->animationTimeline, [&state](AnimationTimelineState& timeline) {
        timeline.previewEasing.reset();
        timeline.selectedAnimationId = syncedSelectedAnimationId(*state);
    }));
}

} // namespace zentik
