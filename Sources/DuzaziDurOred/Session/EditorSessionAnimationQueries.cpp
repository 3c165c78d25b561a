#include "DesignAnimation/AnimationResolver.hpp"
#include "DesignAnimation/AnimationValidationError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <algorithm>

namespace zentik {

std::vector<const DesignAnimation*> EditorSession::animationsForActivePage() const {
    std::vector<const DesignAnimation*> kept;
    for (const DesignAnimation& animation : state_->stores.animations) {
        const std::optional<NodeID> page = containingPageId(animation.targetId);
        if (page && (!state_->focus.activePageId || page == state_->focus.activePageId)) {
            kept.push_back(&animation);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), PlaybackOrder{});
    return kept;
}

const DesignAnimation* EditorSession::findAnimation(const AnimationID& id) const {
    const auto found = std::find_if(state_->stores.animations.begin(), state_->stores.animations.end(),
                                    [&id](const DesignAnimation& animation) { return animation.id == id; });
    return found == state_->stores.animations.end() ? nullptr : &*found;
}

EditorAnimationSummary EditorSession::animationSummary(const DesignAnimation& animation) const {
    const DesignNode* target = state_->view.document.find(animation.targetId);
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
    for (const DesignAnimation* animation : animationsForActivePage()) {
        summaries.push_back(animationSummary(*animation));
    }
    return summaries;
}

std::optional<DesignAnimation> EditorSession::selectedAnimation() const {
    if (const std::optional<AnimationID>& id = state_->animationTimeline.selectedAnimationId) {
        const DesignAnimation* animation = findAnimation(*id);
        if (animation != nullptr &&
            (state_->focus.selection.isEmpty() || state_->focus.selection.contains(animation->targetId))) {
            return *animation;
        }
    }
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    const auto found =
        std::find_if(state_->stores.animations.begin(), state_->stores.animations.end(),
                     [this, &primary](const DesignAnimation& animation) {
                         return animation.targetId == *primary && liesOnActivePage(animation.targetId);
                     });
    return found == state_->stores.animations.end() ? std::nullopt : std::optional<DesignAnimation>(*found);
}

std::optional<EditorAnimationSummary> EditorSession::selectedAnimationSummary() const {
    const std::optional<DesignAnimation> animation = selectedAnimation();
    return animation ? std::optional(animationSummary(*animation)) : std::nullopt;
}

std::vector<EditorAnimationSummary> EditorSession::selectedNodeAnimationSummaries() const {
    std::vector<EditorAnimationSummary> summaries;
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    if (!primary) {
        return summaries;
    }
    for (const DesignAnimation* animation : animationsForActivePage()) {
        if (animation->targetId == *primary) {
            summaries.push_back(animationSummary(*animation));
        }
    }
    return summaries;
}

std::vector<NodeID> EditorSession::selectedAnimatableNodeIds() const {
    std::vector<NodeID> ids;
    for (const NodeID& id : state_->focus.selection.selectedNodeIds()) {
        const DesignNode* node = state_->view.document.find(id);
        if (node != nullptr && node->type != NodeType::page &&
            (!state_->focus.activePageId || liesOnActivePage(id))) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::int64_t EditorSession::selectedAnimatableNodeCount() const {
    return static_cast<std::int64_t>(selectedAnimatableNodeIds().size());
}

double EditorSession::animationPreviewDuration() const {
    double longest = 1;
    const std::vector<const DesignAnimation*> active = animationsForActivePage();
    if (!active.empty()) {
        for (const DesignAnimation* animation : active) {
            longest = laterEnd(longest, *animation);
        }
    } else if (const std::optional<DesignAnimation> selected = selectedAnimation()) {
        longest = laterEnd(longest, *selected);
    }
    return longest;
}

std::map<NodeID, EditorResolvedAnimationPreview> EditorSession::animationPreviewValuesByNodeId() const {
    if (state_->chrome.workspaceMode != EditorWorkspaceMode::animate) {
        return {};
    }
    return resolvedAnimationValues(state_->animationTimeline.scrubTime, animationsForActivePage());
}

std::map<NodeID, EditorResolvedAnimationPreview>
EditorSession::resolvedAnimationValues(double time,
                                       const std::vector<const DesignAnimation*>& animations) const {
    std::map<NodeID, EditorResolvedAnimationPreview> previews;
    const AnimationResolver resolver;
    const std::optional<AnimationEasing>& previewEasing = state_->animationTimeline.previewEasing;
    for (const DesignAnimation* animation : animations) {
        if (!state_->view.document.contains(animation->targetId)) {
            continue;
        }
        try {
            ResolvedAnimationValues values;
            if (previewEasing && state_->animationTimeline.selectedAnimationId == animation->id) {
                // The easing being tried is resolved on a copy; the stored animation keeps its own. The
                // resolver eases by the timing's curve, so the copy's timing takes the easing too.
                DesignAnimation tried = *animation;
                tried.tracks = tracks(tried.effectKind, tried.timing.duration, *previewEasing);
                tried.timing.easing = *previewEasing;
                values = resolver.resolve(tried, time);
            } else {
                values = resolver.resolve(*animation, time);
            }
            previews.insert_or_assign(animation->targetId, animationPreview(values));
        } catch (const AnimationValidationError&) {
            continue;
        }
    }
    return previews;
}

} // namespace zentik
