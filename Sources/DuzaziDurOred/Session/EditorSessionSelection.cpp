#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DuzaziDurOred/Session/SubtreeNodes.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

void EditorSession::select(const std::optional<NodeID>& id) {
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    if (id) {
        state_.applyFocus(edited(state_->focus, [&id](EditorFocus& focus) { focus.selection.select(*id); }));
        followContainingPage(*id);
        copyActivePageIntoTimeline();
    } else {
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
    }
    syncSelectedAnimationWithSelection();
}

void EditorSession::select(const std::vector<NodeID>& ids) {
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selection = SelectionState(ids); }));
    if (!ids.empty()) {
        followContainingPage(ids.front());
        copyActivePageIntoTimeline();
    }
    syncSelectedAnimationWithSelection();
}

void EditorSession::toggleSelection(const NodeID& id) {
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    state_.applyFocus(edited(state_->focus, [&id](EditorFocus& focus) { focus.selection.toggle(id); }));
    followContainingPage(id);
    copyActivePageIntoTimeline();
    syncSelectedAnimationWithSelection();
}

void EditorSession::selectComment(const CommentID& id) {
    const DesignComment* comment = state_->view.document.comments[id];
    if (comment == nullptr) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
        return;
    }
    // Copied before switching tools, which may notify observers.
    const std::optional<NodeID> anchorNodeId = comment->anchor.liveNodeId();
    switchTool(EditorTool::comment);
    state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = id; }));
    if (!anchorNodeId || !state_->view.document.contains(*anchorNodeId)) {
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
        return;
    }
    state_.applyFocus(edited(state_->focus,
                             [&anchorNodeId](EditorFocus& focus) { focus.selection.select(*anchorNodeId); }));
    followContainingPage(*anchorNodeId);
}

void EditorSession::focusPage(const NodeID& id) {
    if (!listsPage(state_->view.document, id)) {
        return;
    }
    state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = id; }));
    state_.applyTimeline(edited(state_->animationTimeline, [&id](AnimationTimelineState& timeline) {
        timeline.activePageId = id;
        timeline.scrubTime = 0;
    }));
    state_.applyFocus(edited(state_->focus, [&id](EditorFocus& focus) { focus.selection.select(id); }));
    syncSelectedAnimationWithSelection();
}

void EditorSession::focusNextPage() {
    focusPageByOffset(1);
}

void EditorSession::focusPreviousPage() {
    focusPageByOffset(-1);
}

void EditorSession::focusPageByOffset(std::int64_t offset) {
    const std::vector<NodeID>& pages = state_->view.document.pages;
    if (pages.empty()) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = std::nullopt; }));
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
        return;
    }
    const auto listed = state_->focus.activePageId
                            ? std::find(pages.begin(), pages.end(), *state_->focus.activePageId)
                            : pages.end();
    const std::int64_t current = listed == pages.end() ? 0 : listed - pages.begin();
    const std::int64_t last = static_cast<std::int64_t>(pages.size()) - 1;
    // Copied: focusing may notify observers, but never changes the page list.
    const NodeID target =
        pages[static_cast<std::size_t>(std::clamp<std::int64_t>(current + offset, 0, last))];
    focusPage(target);
}

void EditorSession::followContainingPage(const NodeID& id) {
    if (std::optional<NodeID> page = containingPageId(id)) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = std::move(page); }));
    }
}

void EditorSession::copyActivePageIntoTimeline() {
    state_.applyTimeline(edited(state_->animationTimeline, [this](AnimationTimelineState& timeline) {
        timeline.activePageId = state_->focus.activePageId;
    }));
}

void EditorSession::syncSelectedAnimationWithSelection() {
    state_.applyTimeline(edited(state_->animationTimeline, [this](AnimationTimelineState& timeline) {
        timeline.previewEasing.reset();
        timeline.selectedAnimationId = syncedSelectedAnimationId();
    }));
}

// The timeline's animation while its target stays selected on the active page; else the primary node's first
// animation in playback order. None without a primary node or when the primary node is a page.
std::optional<AnimationID> EditorSession::syncedSelectedAnimationId() const {
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    const DesignNode* primaryNode = state_->view.document.find(*primary);
    if (primaryNode != nullptr && primaryNode->type == NodeType::page) {
        return std::nullopt;
    }
    const std::optional<AnimationID>& current = state_->animationTimeline.selectedAnimationId;
    if (current) {
        const DesignAnimation* animation = findAnimation(*current);
        if (animation != nullptr && state_->focus.selection.contains(animation->targetId) &&
            liesOnActivePage(animation->targetId)) {
            return current;
        }
    }
    for (const DesignAnimation* animation : animationsForActivePage()) {
        if (animation->targetId == *primary) {
            return animation->id;
        }
    }
    return std::nullopt;
}

std::optional<DesignNode> EditorSession::selectedNode() const {
    const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId();
    return primary ? state_->view.document.node(*primary) : std::nullopt;
}

bool EditorSession::subtreeHasDependents(const NodeID& rootId) const {
    const std::vector<NodeID> ids = subtreeNodeIds(rootId, state_->view.document);
    const std::unordered_set<NodeID> subtree(ids.begin(), ids.end());
    const bool targeted = std::any_of(
        state_->stores.animations.begin(), state_->stores.animations.end(),
        [&subtree](const DesignAnimation& animation) { return subtree.contains(animation.targetId); });
    if (targeted) {
        return true;
    }
    return std::any_of(state_->stores.prototypes.flows.begin(), state_->stores.prototypes.flows.end(),
                       [&subtree](const PrototypeFlow& flow) {
                           return std::any_of(flow.connections.begin(), flow.connections.end(),
                                              [&subtree](const PrototypeConnection& link) {
                                                  return subtree.contains(link.sourceId);
                                              });
                       });
}

bool EditorSession::canDeleteNode(const NodeID& id) const {
    const DesignNode* node = state_->view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           !subtreeHasDependents(id);
}

bool EditorSession::canDeletePage(const NodeID& id) const {
    const DesignNode* node = state_->view.document.find(id);
    if (state_->view.document.pages.size() < 2 || node == nullptr || node->type != NodeType::page) {
        return false;
    }
    const bool flowsNeedIt = std::any_of(
        state_->stores.prototypes.flows.begin(), state_->stores.prototypes.flows.end(),
        [&id](const PrototypeFlow& flow) {
            return flow.startingPageId == id ||
                   std::any_of(flow.connections.begin(), flow.connections.end(),
                               [&id](const PrototypeConnection& link) { return link.action.pageId() == id; });
        });
    return !flowsNeedIt && !subtreeHasDependents(id);
}

bool EditorSession::canDeleteSelection() const {
    return !selectionDeletionTargets().empty();
}

bool EditorSession::canReorderNode(const NodeID& id) const {
    const DesignNode* node = state_->view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           node->parentId.has_value();
}

bool EditorSession::canReorderSelection() const {
    const std::vector<NodeID>& ids = state_->focus.selection.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(), [this](const NodeID& id) { return canReorderNode(id); });
}

bool EditorSession::canBatchEditSelection() const {
    const std::vector<NodeID>& ids = state_->focus.selection.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(), [this](const NodeID& id) {
        const DesignNode* node = state_->view.document.find(id);
        return node != nullptr && node->type != NodeType::page;
    });
}

} // namespace zentik
