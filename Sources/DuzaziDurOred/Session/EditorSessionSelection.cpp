#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

void EditorSession::select(const std::optional<NodeID>& id) {
    assign(selectedCommentId_, std::nullopt, EditorSessionField::selectedCommentId);
    if (id) {
        assignEdited(selection_, EditorSessionField::selection,
                     [&id](SelectionState& selection) { selection.select(*id); });
        followContainingPage(*id);
        copyActivePageIntoTimeline();
    } else {
        editInPlace(selection_, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
    }
    syncSelectedAnimationWithSelection();
}

void EditorSession::select(const std::vector<NodeID>& ids) {
    assign(selectedCommentId_, std::nullopt, EditorSessionField::selectedCommentId);
    assign(selection_, SelectionState(ids), EditorSessionField::selection);
    if (!ids.empty()) {
        followContainingPage(ids.front());
        copyActivePageIntoTimeline();
    }
    syncSelectedAnimationWithSelection();
}

void EditorSession::toggleSelection(const NodeID& id) {
    assign(selectedCommentId_, std::nullopt, EditorSessionField::selectedCommentId);
    assignEdited(selection_, EditorSessionField::selection,
                 [&id](SelectionState& selection) { selection.toggle(id); });
    followContainingPage(id);
    copyActivePageIntoTimeline();
    syncSelectedAnimationWithSelection();
}

void EditorSession::selectComment(const CommentID& id) {
    const DesignComment* comment = document_.comments[id];
    if (comment == nullptr) {
        assign(selectedCommentId_, std::nullopt, EditorSessionField::selectedCommentId);
        return;
    }
    // Copied before switching tools, which may notify observers.
    const std::optional<NodeID> anchorNodeId = comment->anchor.liveNodeId();
    switchTool(EditorTool::comment);
    assign(selectedCommentId_, id, EditorSessionField::selectedCommentId);
    if (!anchorNodeId || !document_.contains(*anchorNodeId)) {
        editInPlace(selection_, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
        return;
    }
    assignEdited(selection_, EditorSessionField::selection,
                 [&anchorNodeId](SelectionState& selection) { selection.select(*anchorNodeId); });
    followContainingPage(*anchorNodeId);
}

void EditorSession::focusPage(const NodeID& id) {
    if (!listsPage(document_, id)) {
        return;
    }
    assign(activePageId_, id, EditorSessionField::activePageId);
    assignEdited(animationTimeline_, EditorSessionField::animationTimeline,
                 [&id](AnimationTimelineState& timeline) {
                     timeline.activePageId = id;
                     timeline.scrubTime = 0;
                 });
    assignEdited(selection_, EditorSessionField::selection,
                 [&id](SelectionState& selection) { selection.select(id); });
    syncSelectedAnimationWithSelection();
}

void EditorSession::focusNextPage() {
    focusPageByOffset(1);
}

void EditorSession::focusPreviousPage() {
    focusPageByOffset(-1);
}

void EditorSession::focusPageByOffset(std::int64_t offset) {
    const std::vector<NodeID>& pages = document_.pages;
    if (pages.empty()) {
        assign(activePageId_, std::nullopt, EditorSessionField::activePageId);
        editInPlace(selection_, EditorSessionField::selection,
                    [](SelectionState& selection) { selection.clear(); });
        return;
    }
    const auto listed = activePageId_ ? std::find(pages.begin(), pages.end(), *activePageId_) : pages.end();
    const std::int64_t current = listed == pages.end() ? 0 : listed - pages.begin();
    const std::int64_t last = static_cast<std::int64_t>(pages.size()) - 1;
    // Copied: focusing may notify observers, but never changes the page list.
    const NodeID target =
        pages[static_cast<std::size_t>(std::clamp<std::int64_t>(current + offset, 0, last))];
    focusPage(target);
}

void EditorSession::followContainingPage(const NodeID& id) {
    if (std::optional<NodeID> page = containingPageId(id)) {
        assign(activePageId_, std::move(page), EditorSessionField::activePageId);
    }
}

void EditorSession::copyActivePageIntoTimeline() {
    assignEdited(animationTimeline_, EditorSessionField::animationTimeline,
                 [this](AnimationTimelineState& timeline) { timeline.activePageId = activePageId_; });
}

void EditorSession::syncSelectedAnimationWithSelection() {
    assignEdited(animationTimeline_, EditorSessionField::animationTimeline,
                 [this](AnimationTimelineState& timeline) {
                     timeline.previewEasing.reset();
                     timeline.selectedAnimationId = syncedSelectedAnimationId();
                 });
}

// The timeline's animation while its target stays selected on the active page; else the primary node's first
// animation in playback order. None without a primary node or when the primary node is a page.
std::optional<AnimationID> EditorSession::syncedSelectedAnimationId() const {
    const std::optional<NodeID> primary = selection_.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    const DesignNode* primaryNode = document_.find(*primary);
    if (primaryNode != nullptr && primaryNode->type == NodeType::page) {
        return std::nullopt;
    }
    const std::optional<AnimationID>& current = animationTimeline_.selectedAnimationId;
    if (current) {
        const DesignAnimation* animation = findAnimation(*current);
        if (animation != nullptr && selection_.contains(animation->targetId) &&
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
    const std::optional<NodeID> primary = selection_.primaryNodeId();
    return primary ? document_.node(*primary) : std::nullopt;
}

bool EditorSession::subtreeHasDependents(const NodeID& rootId) const {
    const std::vector<NodeID> ids = subtreeNodeIds(rootId, document_);
    const std::unordered_set<NodeID> subtree(ids.begin(), ids.end());
    const bool targeted =
        std::any_of(animations_.begin(), animations_.end(), [&subtree](const DesignAnimation& animation) {
            return subtree.contains(animation.targetId);
        });
    if (targeted) {
        return true;
    }
    return std::any_of(prototypes_.flows.begin(), prototypes_.flows.end(),
                       [&subtree](const PrototypeFlow& flow) {
                           return std::any_of(flow.connections.begin(), flow.connections.end(),
                                              [&subtree](const PrototypeConnection& link) {
                                                  return subtree.contains(link.sourceId);
                                              });
                       });
}

bool EditorSession::canDeleteNode(const NodeID& id) const {
    const DesignNode* node = document_.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           !subtreeHasDependents(id);
}

bool EditorSession::canDeletePage(const NodeID& id) const {
    const DesignNode* node = document_.find(id);
    if (document_.pages.size() < 2 || node == nullptr || node->type != NodeType::page) {
        return false;
    }
    const bool flowsNeedIt =
        std::any_of(prototypes_.flows.begin(), prototypes_.flows.end(), [&id](const PrototypeFlow& flow) {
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
    const DesignNode* node = document_.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           node->parentId.has_value();
}

bool EditorSession::canReorderSelection() const {
    const std::vector<NodeID>& ids = selection_.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(), [this](const NodeID& id) { return canReorderNode(id); });
}

bool EditorSession::canBatchEditSelection() const {
    const std::vector<NodeID>& ids = selection_.selectedNodeIds();
    return std::any_of(ids.begin(), ids.end(), [this](const NodeID& id) {
        const DesignNode* node = document_.find(id);
        return node != nullptr && node->type != NodeType::page;
    });
}

} // namespace zentik
