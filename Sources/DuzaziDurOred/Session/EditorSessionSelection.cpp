/*
 * Moves the focus between nodes, comments and pages, keeps the animation timeline in step, and
 * answers what the selection permits. Selecting nodes follows a fixed order: set the ids, make the
 * containing page active, copy that page into the timeline, then choose the animation. The last
 * step reads both the selection and the active page, so it has to come after them. Stepping
 * through pages goes from pageAtOffset to focusPage, or clears the focus when the document has no
 * pages. The permission checks at the end only read state.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DuzaziDurOred/Session/SubtreeNodes.hpp"

#include <algorithm>
#include <unordered_set>

namespace zentik {

void EditorSession::select(const std::optional<NodeID>& id) {
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    if (id) {
        state_.applyFocus(edited(state_->focus, [&id](EditorFocus& focus) { focus.selection.select(*id); }));
        followContainingPage(state_, *id);
        copyActivePageIntoTimeline(state_);
    } else {
        // Clearing the selection leaves the active page as it is.
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
    }
    syncSelectedAnimationWithSelection(state_);
}

void EditorSession::select(const std::vector<NodeID>& ids) {
    if (state_->focus.selectedCommentId) { // only then: each edit copies the selection it replaces
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    }
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selection = SelectionState(ids); }));
    // The first id decides the page, so a selection that spans two pages shows the page of its
    // first node. An empty list leaves the active page alone.
    if (!ids.empty()) {
        followContainingPage(state_, ids.front());
        copyActivePageIntoTimeline(state_);
    }
    syncSelectedAnimationWithSelection(state_);
}

void EditorSession::toggleSelection(const NodeID& id) {
    state_.applyFocus(
        edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
    state_.applyFocus(edited(state_->focus, [&id](EditorFocus& focus) { focus.selection.toggle(id); }));
    // The page follows the toggled node even when the toggle has just taken it out of the
    // selection.
    followContainingPage(state_, id);
    copyActivePageIntoTimeline(state_);
    syncSelectedAnimationWithSelection(state_);
}

void EditorSession::selectComment(const CommentID& id) {
    const DesignComment* comment = state_->view.document.comments[id];
    // An unknown id ends the comment focus but leaves the tool and the node selection as they are.
    if (comment == nullptr) {
        state_.applyFocus(
            edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = std::nullopt; }));
        return;
    }
    // Copied before switching tools, which may notify observers.
    const std::optional<NodeID> anchorNodeId = comment->anchor.liveNodeId();
    switchTool(EditorTool::comment);
    state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) { focus.selectedCommentId = id; }));
    // A comment without a live node anchor, or whose node is gone, stays selected itself while the
    // node selection is emptied.
    if (!anchorNodeId || !state_->view.document.contains(*anchorNodeId)) {
        state_.applyFocus(edited(state_->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                          EditorSessionField::selection);
        return;
    }
    state_.applyFocus(edited(state_->focus,
                             [&anchorNodeId](EditorFocus& focus) { focus.selection.select(*anchorNodeId); }));
    followContainingPage(state_, *anchorNodeId);
}

// An unlisted page changes nothing. Otherwise the page itself becomes the selected node, so the
// final sync meets a page as the primary node and leaves the timeline without an animation.
void EditorSession::focusPage(const NodeID& id) {
    if (!listsPage(state_->view.document, id)) {
        return;
    }
    state_.applyFocus(edited(state_->focus, [&](EditorFocus& focus) { focus.activePageId = id; }));
    state_.applyTimeline(edited(state_->animationTimeline, [&id](AnimationTimelineState& timeline) {
        timeline.activePageId = id;
        // A time scrubbed to on the former page is not carried over.
        timeline.scrubTime = 0;
    }));
    state_.applyFocus(edited(state_->focus, [&id](EditorFocus& focus) { focus.selection.select(id); }));
    syncSelectedAnimationWithSelection(state_);
}

void EditorSession::focusNextPage() {
    // On the last page the offset is clamped, so that page is focused again. The else branch is
    // reached only when the document has no pages.
    if (const std::optional<NodeID> page = pageAtOffset(*state_, 1)) {
        focusPage(*page);
    } else {
        clearPageFocus(state_);
    }
}

void EditorSession::focusPreviousPage() {
    if (const std::optional<NodeID> page = pageAtOffset(*state_, -1)) {
        focusPage(*page);
    } else {
        clearPageFocus(state_);
    }
}

std::optional<NodeID> pageAtOffset(const EditorState& state, std::int64_t offset) {
    const std::vector<NodeID>& pages = state.view.document.pages;
    if (pages.empty()) {
        return std::nullopt;
    }
    const auto listed = state.focus.activePageId
                            ? std::find(pages.begin(), pages.end(), *state.focus.activePageId)
                            : pages.end();
    // A missing or unlisted active page counts as index 0.
    const std::int64_t current = listed == pages.end() ? 0 : listed - pages.begin();
    const std::int64_t last = static_cast<std::int64_t>(pages.size()) - 1;
    // Clamped, not wrapped. With three pages and index 2 active, an offset of 1 gives clamp(3, 0,
    // 2), which is index 2 again; from index 0, an offset of -1 stays at 0. The early return for
    // an empty list keeps last from being -1, which clamp does not allow as an upper bound below
    // 0.
    return pages[static_cast<std::size_t>(std::clamp<std::int64_t>(current + offset, 0, last))];
}

void clearPageFocus(ObservedEditorState& state) {
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.activePageId = std::nullopt; }));
    state.applyFocus(edited(state->focus, [](EditorFocus& focus) { focus.selection.clear(); }),
                     EditorSessionField::selection);
}

// A node with no containing page leaves the active page unchanged.
void followContainingPage(ObservedEditorState& state, const NodeID& id) {
    if (std::optional<NodeID> page = containingPageId(*state, id)) {
        state.applyFocus(
            edited(state->focus, [&](EditorFocus& focus) { focus.activePageId = std::move(page); }));
    }
}

// Copies the page that is active now, so it belongs after followContainingPage; called earlier, it
// would leave the timeline on the former page.
void copyActivePageIntoTimeline(ObservedEditorState& state) {
    state.applyTimeline(edited(state->animationTimeline, [&state](AnimationTimelineState& timeline) {
        timeline.activePageId = state->focus.activePageId;
    }));
}

void syncSelectedAnimationWithSelection(ObservedEditorState& state) {
    state.applyTimeline(edited(state->animationTimeline, [&state](AnimationTimelineState& timeline) {
        // An easing preview is dropped on each sync, even when the same animation stays chosen.
        timeline.previewEasing.reset();
        timeline.selectedAnimationId = syncedSelectedAnimationId(*state);
    }));
}

// The timeline's animation while its target stays selected on the active page; else the primary node's first
// animation in playback order. None without a primary node or when the primary node is a page.
std::optional<AnimationID> syncedSelectedAnimationId(const EditorState& state) {
    const std::optional<NodeID> primary = state.focus.selection.primaryNodeId();
    if (!primary) {
        return std::nullopt;
    }
    const DesignNode* primaryNode = state.view.document.find(*primary);
    // An id that names no node is not taken for a page; it goes on to the lookups below.
    if (primaryNode != nullptr && primaryNode->type == NodeType::page) {
        return std::nullopt;
    }
    const std::optional<AnimationID>& current = state.animationTimeline.selectedAnimationId;
    // The target need not be the primary node. With A primary and B also selected, a chosen
    // animation on B stays chosen while B lies on the active page, so adding to a selection does
    // not switch the timeline.
    if (current) {
        const DesignAnimation* animation = findAnimation(state, *current);
        if (animation != nullptr && state.focus.selection.contains(animation->targetId) &&
            liesOnActivePage(state, animation->targetId)) {
            return current;
        }
    }
    // The order of the list settles which one is taken when the primary node has several
    // animations.
    for (const DesignAnimation* animation : animationsForActivePage(state)) {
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

// Guards deletion. A dependency on a deep descendant counts as much as one on the root, since
// removing the root takes the whole subtree with it.
bool subtreeHasDependents(const EditorState& state, const NodeID& rootId) {
    const std::vector<PrototypeFlow>& flows = state.stores.prototypes.flows;
    // Without animations or links nothing can depend on a node, and the subtree need not be walked.
    if (state.stores.animations.empty() &&
        std::all_of(flows.begin(), flows.end(),
                    [](const PrototypeFlow& flow) { return flow.connections.empty(); })) {
        return false;
    }
    // The ids are gathered once and then serve both the animation test and the link test.
    const std::vector<NodeID> ids = subtreeNodeIds(rootId, state.view.document);
    const std::unordered_set<NodeID> subtree(ids.begin(), ids.end());
    const bool targeted = std::any_of(
        state.stores.animations.begin(), state.stores.animations.end(),
        [&subtree](const DesignAnimation& animation) { return subtree.contains(animation.targetId); });
    if (targeted) {
        return true;
    }
    return std::any_of(state.stores.prototypes.flows.begin(), state.stores.prototypes.flows.end(),
                       [&subtree](const PrototypeFlow& flow) {
                           return std::any_of(flow.connections.begin(), flow.connections.end(),
                                              [&subtree](const PrototypeConnection& link) {
                                                  return subtree.contains(link.sourceId);
                                              });
                       });
}

// The cheap tests come first: an unknown id, a page or a locked node is refused before the subtree
// is walked.
bool canDeleteNode(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           !subtreeHasDependents(state, id);
}

bool EditorSession::canDeleteNode(const NodeID& id) const {
    return zentik::canDeleteNode(*state_, id);
}

bool canDeletePage(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    // With a single page left the answer is no, whatever the flows hold, so a document keeps at
    // least one page.
    if (state.view.document.pages.size() < 2 || node == nullptr || node->type != NodeType::page) {
        return false;
    }
    const bool flowsNeedIt = std::any_of(
        state.stores.prototypes.flows.begin(), state.stores.prototypes.flows.end(),
        [&id](const PrototypeFlow& flow) {
            // A link from a button on page A to page B blocks the deletion of B here. Deleting A
            // is blocked by the subtree test below, because the link starts inside A.
            return flow.startingPageId == id ||
                   std::any_of(flow.connections.begin(), flow.connections.end(),
                               [&id](const PrototypeConnection& link) { return link.action.pageId() == id; });
        });
    return !flowsNeedIt && !subtreeHasDependents(state, id);
}

bool EditorSession::canDeletePage(const NodeID& id) const {
    return zentik::canDeletePage(*state_, id);
}

bool EditorSession::canDeleteSelection() const {
    // Asks for the actual deletion targets instead of repeating their rules, so the answer is yes
    // when at least one target exists.
    return !selectionDeletionTargets(*state_).empty();
}

// Order is a place among the children of a parent, so a node without one has nothing to be moved
// within. Pages are moved through movePage and movePageToIndex instead.
bool canReorderNode(const EditorState& state, const NodeID& id) {
    const DesignNode* node = state.view.document.find(id);
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           node->parentId.has_value();
}

bool EditorSession::canReorderSelection() const {
    const std::vector<NodeID>& ids = state_->focus.selection.selectedNodeIds();
    // An empty selection gives false, as any_of finds no match in an empty range.
    return std::any_of(ids.begin(), ids.end(),
                       [this](const NodeID& id) { return canReorderNode(*state_, id); });
}

bool EditorSession::canBatchEditSelection() const {
    const std::vector<NodeID>& ids = state_->focus.selection.selectedNodeIds();
    // Ids that no longer name a node are passed over, and pages do not count. A page selected
    // together with one other node still gives true.
    return std::any_of(ids.begin(), ids.end(), [this](const NodeID& id) {
        const DesignNode* node = state_->view.document.find(id);
        return node != nullptr && node->type != NodeType::page;
    });
}

} // namespace zentik
