/*
 * Answers questions about the document's animations: which belong to the active page, which one is
 * selected, how long the preview runs and what values each node shows at a given time. The free
 * functions work on an EditorState, and the session's methods call them with its current state.
 * animationsForActivePage is the common base, giving summaries, duration and preview values the
 * same filter and order. Nothing here changes the state.
 */
#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignAnimation/AnimationValidationError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include <algorithm>

namespace zentik {

// The pointers lead into state.stores.animations, so they hold only while that list is left
// unchanged. Use them at once and don't keep them across an edit.
std::vector<const DesignAnimation*> animationsForActivePage(const EditorState& state) {
    std::vector<const DesignAnimation*> kept;
    for (const DesignAnimation& animation : state.stores.animations) {
        const std::optional<NodeID> page = containingPageId(state, animation.targetId);
        // An animation whose target lies on no page is dropped even when no page is active;
        // without an active page, those of every page are kept.
        if (page && (!state.focus.activePageId || page == state.focus.activePageId)) {
            kept.push_back(&animation);
        }
    }
    // Stable, so animations that PlaybackOrder ranks equal keep their stored order.
    std::stable_sort(kept.begin(), kept.end(), PlaybackOrder{});
    return kept;
}

// Returns null for an unknown id; otherwise the pointer leads into the state's own list and lasts
// no longer than that entry.
const DesignAnimation* findAnimation(const EditorState& state, const AnimationID& id) {
    const auto found = std::find_if(state.stores.animations.begin(), state.stores.animations.end(),
                                    [&id](const DesignAnimation& animation) { return animation.id == id; });
    return found == state.stores.animations.end() ? nullptr : &*found;
}

EditorAnimationSummary animationSummary(const EditorState& state, const DesignAnimation& animation) {
    // The target may be gone from the document; the summary then shows the target's id text in
    // place of its name.
    const DesignNode* target = state.view.document.find(animation.targetId);
    return EditorAnimationSummary{
        .id = animation.id.text(),
        .name = animation.name,
        .targetId = animation.targetId,
        .targetName = target != nullptr ? target->name : animation.targetId.text().raw(),
        .effectTitle = std::string(displayTitle(animation.effectKind)),
        .triggerTitle = std::string(displayTitle(animation.trigger)),
        .trigger = animation.trigger,
        .effectKind = animation.effectKind,
        .order = animation.order,
        .timing = animation.timing,
        .duration = animation.timing.duration,
        .delay = animation.timing.delay,
        .trackCount = static_cast<std::int64_t>(animation.tracks.size()),
    };
}

std::vector<EditorAnimationSummary> EditorSession::animationSummariesForActivePage() const {
    std::vector<EditorAnimationSummary> summaries;
    for (const DesignAnimation* animation : animationsForActivePage(*state_)) {
        summaries.push_back(animationSummary(*state_, *animation));
    }
    return summaries;
}

std::optional<DesignAnimation> selectedAnimation(const EditorState& state) {
    // The animation chosen in the timeline comes first, but only while it still exists and the
    // node selection is empty or includes its target. Selecting some other node therefore
    // overrides it without clearing the stored id.
    if (const std::optional<AnimationID>& id = state.animationTimeline.selectedAnimationId) {
        const DesignAnimation* animation = findAnimation(state, *id);
        if (animation != nullptr &&
            (state.focus.selection.isEmpty() || state.focus.selection.contains(animation->targetId))) {
            return *animation;
        }
    }
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    // Falls back to the first match in stored order, not in PlaybackOrder, so a primary node with
    // several animations may give a different one from the first in its summaries.
    const auto found =
        std::find_if(state.stores.animations.begin(), state.stores.animations.end(),
                     [&state, &primary](const DesignAnimation& animation) {
                         return animation.targetId == *primary && liesOnActivePage(state, animation.targetId);
                     });
    return found == state.stores.animations.end() ? std::nullopt : std::optional<DesignAnimation>(*found);
}

std::optional<DesignAnimation> EditorSession::selectedAnimation() const {
    // The qualifier is needed: inside the class the plain name finds the member, which hides the
    // free function and takes no state.
    return zentik::selectedAnimation(*state_);
}

std::optional<EditorAnimationSummary> EditorSession::selectedAnimationSummary() const {
    const std::optional<DesignAnimation> animation = selectedAnimation();
    return animation ? std::optional(animationSummary(*state_, *animation)) : std::nullopt;
}

std::vector<EditorAnimationSummary> EditorSession::selectedNodeAnimationSummaries() const {
    std::vector<EditorAnimationSummary> summaries;
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    if (!primary) {
        return summaries;
    }
    // Starts from the page's list, so a primary node outside the active page gets no summaries,
    // and the rest come in playback order.
    for (const DesignAnimation* animation : animationsForActivePage(*state_)) {
        if (animation->targetId == *primary) {
            summaries.push_back(animationSummary(*state_, *animation));
        }
    }
    return summaries;
}

std::vector<NodeID> selectedAnimatableNodeIds(const EditorState& state) {
    std::vector<NodeID> ids;
    for (const NodeID& id : state.focus.selection.selectedNodeIds()) {
        const DesignNode* node = state.view.document.find(id);
        // Pages are left out, as are ids the document no longer holds. With an active page the
        // node must lie on it; without one that test is skipped.
        if (node != nullptr && node->type != NodeType::page &&
            (!state.focus.activePageId || liesOnActivePage(state, id))) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int64_t EditorSession::selectedAnimatableNodeCount() const {
    return static_cast<std::int64_t>(selectedAnimatableNodeIds(*state_).size());
}

double animationPreviewDuration(const EditorState& state) {
    // The floor of one second holds with no animations at all, which keeps the clamping range and
    // the end-of-playback test meaningful.
    double longest = 1;
    const std::vector<const DesignAnimation*> active = animationsForActivePage(state);
    if (!active.empty()) {
        for (const DesignAnimation* animation : active) {
            longest = laterEnd(longest, *animation);
        }
    } else if (const std::optional<DesignAnimation> selected = selectedAnimation(state)) {
        longest = laterEnd(longest, *selected);
    }
    return longest;
}

double EditorSession::animationPreviewDuration() const {
    return zentik::animationPreviewDuration(*state_);
}

std::map<NodeID, EditorResolvedAnimationPreview> EditorSession::animationPreviewValuesByNodeId() const {
    // Outside the animate workspace no node gets preview values, whatever the scrub time is.
    if (state_->chrome.workspaceMode != EditorWorkspaceMode::animate) {
        return {};
    }
    return resolvedAnimationValues(*state_, state_->animationTimeline.scrubTime,
                                   animationsForActivePage(*state_));
}

std::map<NodeID, EditorResolvedAnimationPreview>
resolvedAnimationValues(const EditorState& state, double time,
                        const std::vector<const DesignAnimation*>& animations) {
    std::map<NodeID, EditorResolvedAnimationPreview> previews;
    const AnimationResolver resolver;
    const std::optional<AnimationEasing>& previewEasing = state.animationTimeline.previewEasing;
    for (const DesignAnimation* animation : animations) {
        // A missing target has no node to show values on, so its animation is passed over before
        // any resolving.
        if (!state.view.document.contains(animation->targetId)) {
            continue;
        }
        try {
            ResolvedAnimationValues values;
            // The trial easing affects the selected animation alone; the others resolve with their
            // stored easing.
            if (previewEasing && state.animationTimeline.selectedAnimationId == animation->id) {
                // The easing being tried is resolved on a copy; the stored animation keeps its own. The
                // resolver eases by the timing's curve, so the copy's timing takes the easing too.
                DesignAnimation tried = *animation;
                // The tracks are rebuilt from the effect kind and duration, so the trial shows
                // freshly generated tracks, not the stored ones with a new curve.
                tried.tracks = tracks(tried.effectKind, tried.timing.duration, *previewEasing);
                tried.timing.easing = *previewEasing;
                values = resolver.resolve(tried, time);
            } else {
                values = resolver.resolve(*animation, time);
            }
            // Each node has one entry, and a later animation replaces an earlier one whole. If two
            // in the list target the same node and both resolve, only the second one's values
            // remain; they are not merged.
            previews.insert_or_assign(animation->targetId, animationPreview(values));
        } catch (const AnimationValidationError&) {
            // One invalid animation leaves the rest of the preview standing. An entry already made
            // for the same node by an earlier animation stays too.
            continue;
        }
    }
    return previews;
}

} // namespace zentik
