/*
 * Keeps the timeline's animation in step with the canvas selection by trying the current animation
 * first and the primary node's own animations second. It only computes the answer from the state;
 * storing it is left to the caller.
 */
#include "DuzaziDurOred/Session/Rules/SelectionQueries.hpp"
#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"
#include "DuzaziDurOred/Session/Rules/PageQueries.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

namespace zentik {

std::optional<AnimationID> syncedSelectedAnimationId(const EditorState& state) {
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    const DesignNode* primaryNode = state.view.document.find(*primary);
    if (primaryNode != nullptr && primaryNode->type == NodeType::page) {
        return std::nullopt;
    }
    const std::optional<AnimationID>& current = state.animationTimeline.selectedAnimationId;
    if (current) {
        const DesignAnimation* animation = findAnimation(state, *current);
        // The target may be any selected node, not just the primary one: with A and B selected and
        // B primary, an animation on A stays current.
        if (animation != nullptr && state.focus.selection.contains(animation->targetId) &&
            liesOnActivePage(state, animation->targetId)) {
            return current;
        }
    }
    for (const DesignAnimation* animation : animationsForActivePage(state)) {
        if (animation->targetId == *primary) {
            return animation->id;
        }
    }
    return std::nullopt;
}

} // namespace zentik
