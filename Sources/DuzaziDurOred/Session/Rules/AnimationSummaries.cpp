/*
 * Derives what the animation views show from the editor state, without changing it.
 * animationsForActivePage picks and orders the page's animations, and the summaries, the preview
 * length and the preview values build on that list. selectedAnimation settles which animation
 * counts as selected from both the timeline and the node selection. For the preview,
 * resolvedAnimationValues resolves each listed animation at one time and keeps one result per
 * target node.
 */
#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationEffectTracks.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignAnimation/AnimationValidationError.hpp"

#include <algorithm>

namespace zentik {

std::vector<const DesignAnimation*> animationsForActivePage(const EditorState& state) {
    std::vector<const DesignAnimation*> kept;
    for (const DesignAnimation& animation : state.stores.animations) {
        // A target that lies on no page drops its animation. Without an active page, the
        // animations of every page are kept.
        const std::optional<NodeID> page = containingPageId(state, animation.targetId);
        if (page && (!state.focus.activePageId || page == state.focus.activePageId)) {
            kept.push_back(&animation);
        }
    }
    // Animations that PlaybackOrder ranks equal stay in stored order, so the list comes out the
    // same at each read.
    std::stable_sort(kept.begin(), kept.end(), PlaybackOrder{});
    return kept;
}

const DesignAnimation* findAnimation(const EditorState& state, const AnimationID& id) {
    const auto found = std::find_if(state.stores.animations.begin(), state.stores.animations.end(),
                                    [&id](const DesignAnimation& animation) { return animation.id == id; });
    return found == state.stores.animations.end() ? nullptr : &*found;
}

// A target missing from the document does not fail the summary: the target's id stands in for its
// name.
EditorAnimationSummary animationSummary(const EditorState& state, const DesignAnimation& animation) {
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

std::vector<EditorAnimationSummary> animationSummariesForActivePage(const EditorState& state) {
    std::vector<EditorAnimationSummary> summaries;
    for (const DesignAnimation* animation : animationsForActivePage(state)) {
        summaries.push_back(animationSummary(state, *animation));
    }
    return summaries;
}

// The timeline's choice comes first, as long as it agrees with the node selection; otherwise the
// primary node's first stored animation is taken. The result is a copy, not a pointer into the
// state.
std::optional<DesignAnimation> selectedAnimation(const EditorState& state) {
    if (const std::optional<AnimationID>& id = state.animationTimeline.selectedAnimationId) {
        const DesignAnimation* animation = findAnimation(state, *id);
        // An empty node selection does not contradict the timeline. With nodes selected, the
        // animation's target must be among them, or the timeline's choice is passed over. The
        // active page is not consulted here.
        if (animation != nullptr &&
            (state.focus.selection.isEmpty() || state.focus.selection.contains(animation->targetId))) {
            return *animation;
        }
    }
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    // First in stored order, not in playback order.
    const auto found =
        std::find_if(state.stores.animations.begin(), state.stores.animations.end(),
                     [&state, &primary](const DesignAnimation& animation) {
                         return animation.targetId == *primary && liesOnActivePage(state, animation.targetId);
                     });
    return found == state.stores.animations.end() ? std::nullopt : std::optional<DesignAnimation>(*found);
}

std::optional<EditorAnimationSummary> selectedAnimationSummary(const EditorState& state) {
    const std::optional<DesignAnimation> animation = selectedAnimation(state);
    return animation ? std::optional(animationSummary(state, *animation)) : std::nullopt;
}

// Covers the primary node alone, even when several nodes are selected, and lists its animations in
// playback order.
std::vector<EditorAnimationSummary> selectedNodeAnimationSummaries(const EditorState& state) {
    std::vector<EditorAnimationSummary> summaries;
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    if (!primary) {
        return summaries;
    }
    for (const DesignAnimation* animation : animationsForActivePage(state)) {
        if (animation->targetId == *primary) {
            summaries.push_back(animationSummary(state, *animation));
        }
    }
    return summaries;
}

std::vector<NodeID> selectedAnimatableNodeIds(const EditorState& state) {
    std::vector<NodeID> ids;
    for (const NodeID& id : state.focus.selection.selectedNodeIds()) {
        const DesignNode* node = state.view.document.find(id);
        // Pages and ids the document no longer holds are left out. Without an active page, nodes
        // of any page count; the ids keep the selection's order.
        if (node != nullptr && node->type != NodeType::page &&
            (!state.focus.activePageId || liesOnActivePage(state, id))) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int64_t selectedAnimatableNodeCount(const EditorState& state) {
    return static_cast<std::int64_t>(selectedAnimatableNodeIds(state).size());
}

// PreviewDurationMemo keeps this result, so any further state read here, directly or through the
// functions it calls, must also be covered by previewDurationDependsOn or by the memo's own
// comparison; otherwise playback goes on with an outdated length.
double animationPreviewDuration(const EditorState& state) {
    // Also the result when neither the page nor the selection offers an animation.
    double longest = 1;
    const std::vector<const DesignAnimation*> active = animationsForActivePage(state);
    // The selected animation counts only when the page list is empty; it can still exist then,
    // since the timeline may select one that lies on another page.
    if (!active.empty()) {
        for (const DesignAnimation* animation : active) {
            longest = laterEnd(longest, *animation);
        }
    } else if (const std::optional<DesignAnimation> selected = selectedAnimation(state)) {
        longest = laterEnd(longest, *selected);
    }
    return longest;
}

// Outside animate mode the map is empty and nothing is resolved, so nodes get no preview values.
std::map<NodeID, EditorResolvedAnimationPreview> animationPreviewValuesByNodeId(const EditorState& state) {
    if (state.chrome.workspaceMode != EditorWorkspaceMode::animate) {
        return {};
    }
    return resolvedAnimationValues(state, state.animationTimeline.scrubTime, animationsForActivePage(state));
}

std::map<NodeID, EditorResolvedAnimationPreview>
resolvedAnimationValues(const EditorState& state, double time,
                        const std::vector<const DesignAnimation*>& animations) {
    std::map<NodeID, EditorResolvedAnimationPreview> previews;
    const AnimationResolver resolver;
    const std::optional<AnimationEasing>& previewEasing = state.animationTimeline.previewEasing;
    for (const DesignAnimation* animation : animations) {
        // An animation can outlive its target node; it then has nothing to preview.
        if (!state.view.document.contains(animation->targetId)) {
            continue;
        }
        try {
            ResolvedAnimationValues values;
            if (previewEasing && state.animationTimeline.selectedAnimationId == animation->id) {
                // The easing being tried is resolved on a copy; the stored animation keeps its own. The
                // resolver eases by the timing's curve, so the copy's timing takes the easing too.
                DesignAnimation tried = *animation;
                // The tracks are rebuilt from the effect kind, so keyframes stored on the
                // animation play no part while an easing is tried.
                tried.tracks = tracks(tried.effectKind, tried.timing.duration, *previewEasing);
                tried.timing.easing = *previewEasing;
                values = resolver.resolve(tried, time);
            } else {
                values = resolver.resolve(*animation, time);
            }
            // One entry per node, and the later animation replaces the earlier one whole: if a
            // fade and then a scale target the same node, only the scale's values remain. The
            // order of `animations` therefore decides the result.
            previews.insert_or_assign(animation->targetId, animationPreview(values));
        } catch (const AnimationValidationError&) {
            // An animation that fails validation is skipped and the rest still resolve; an entry
            // an earlier animation left for the same node stays. Other exceptions pass through to
            // the caller.
            continue;
        }
    }
    return previews;
}

} // namespace zentik
