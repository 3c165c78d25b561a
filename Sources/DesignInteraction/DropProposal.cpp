#include "DesignInteraction/DropProposal.hpp"

#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/PositioningCommands.hpp"
#include "DesignInteraction/TreeWalk.hpp"

#include <cstddef>
#include <utility>
#include <vector>

namespace zentik {

namespace {

constexpr double flowInsertConfidence = 0.9;
constexpr double flowReorderConfidence = 0.95;
constexpr double overlayConfidence = 0.82;
constexpr double detachConfidence = 0.72;

constexpr std::string_view singleNodeOnly = "Only single-node drops are supported.";
constexpr std::string_view insideFreeformParent = "Node is moving inside its current freeform parent.";
constexpr std::string_view floatingInsideOwnFlow = "Floating node is moving inside its current parent, so "
                                                   "coordinates should update instead of reordering flow.";
constexpr std::string_view alreadyInsideOverlay = "Node is already inside this freeform overlay container.";
constexpr std::string_view noTarget = "No compatible drop target found.";
constexpr std::string_view detachReason = "Pointer left the source layout, so the node can detach from flow.";

std::string flowReason(DropProposalKind kind, LayoutDirection direction) {
    const std::string word(toText(direction));
    return kind == DropProposalKind::reorderInsideFlow
               ? "Pointer is inside the source " + word + " layout."
               : "Pointer is inside a compatible " + word + " layout.";
}

std::string overlayReason(const DesignNode& container) {
    return "Pointer is over " + container.name + ", so the node can become an overlay inside it.";
}

std::string caseName(DropNegotiatorError::Case errorCase) {
    return errorCase == DropNegotiatorError::Case::layoutMissing ? "layoutMissing" : "invalidProposal";
}

std::string textualForm(DropNegotiatorError::Case errorCase, const std::optional<NodeID>& id) {
    return id ? caseName(errorCase) + "(" + id->rawValue() + ")" : caseName(errorCase);
}

DropProposal invalidProposal(NodeID nodeId, std::string_view reason) {
    DropProposal proposal;
    proposal.nodeId = std::move(nodeId);
    proposal.reason = reason;
    return proposal;
}

bool isFlowContainer(const DesignNode& node) noexcept {
    const LayoutDirection direction = node.authored.layout.direction;
    return direction == LayoutDirection::row || direction == LayoutDirection::column;
}

bool isOverlayContainer(const DesignNode& node) noexcept {
    return node.type == NodeType::group || node.type == NodeType::button || node.type == NodeType::card;
}

// A child of a flow container that a drop counts: an in-flow node other than the dragged one.
bool isFlowCandidate(const DesignNode& child, const DesignNode* dragged) noexcept {
    return &child != dragged && child.authored.layout.positioning == PositioningMode::inFlow;
}

// A candidate as the walk met it, with its layout entry (null without one).
struct FlowCandidate {
    const DesignNode* node;
    const ResolvedNodeLayout* layout;
};

// Both container searches in one walk: they pass over the same nodes and differ only in what they accept.
// The last node accepted in walking order wins: the deepest on the pointer's path, a later sibling over an
// earlier one, a later page over an earlier page. The walk enters every child of an accepted row or column
// (at its first place) before it leaves it, so the candidates of the current flow container are collected on
// the way and no child is looked up again: a row of 10,000 children is read once.
class ContainerSearch {
  public:
    ContainerSearch(Point pointer, const DesignNode& dragged) : pointer_(pointer), dragged_(&dragged) {}

    WalkControl enter(const WalkedNode& walked) {
        const DesignNode& node = walked.node;
        if (collecting_ && walked.depth == flowDepth_ + 1 && isFlowCandidate(node, dragged_)) {
            candidates_.push_back({&node, walked.layout});
        }
        if (&node == dragged_ || node.authored.isHidden || walked.layout == nullptr ||
            !walked.layout->globalFrame.contains(pointer_)) {
            return WalkControl::pastChildren;
        }
        if (isFlowContainer(node)) {
            flow_ = &node;
            flowDepth_ = walked.depth;
            candidates_.clear();
            collecting_ = true;
        }
        if (isOverlayContainer(node)) {
            overlay_ = &node;
        }
        return WalkControl::intoChildren;
    }

    WalkControl leave(const WalkedNode& walked) {
        if (&walked.node == flow_) {
            collecting_ = false;
        }
        return WalkControl::pastChildren;
    }

    const DesignNode* flow() const noexcept { return flow_; }
    const DesignNode* overlay() const noexcept { return overlay_; }
    // The in-flow children of flow() other than the dragged node, in list order.
    const std::vector<FlowCandidate>& flowCandidates() const noexcept { return candidates_; }

  private:
    Point pointer_;
    const DesignNode* dragged_;
    const DesignNode* flow_ = nullptr;
    const DesignNode* overlay_ = nullptr;
    std::size_t flowDepth_ = 0;
    bool collecting_ = false;
    std::vector<FlowCandidate> candidates_;
};

// The first candidate whose middle along the main axis lies beyond the pointer; the candidate count when
// none does. A candidate without a layout entry keeps its place but is never the answer.
std::int64_t insertionIndex(const std::vector<FlowCandidate>& candidates, LayoutDirection direction,
                            Point pointer) {
    const bool alongX = direction == LayoutDirection::row;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (candidates[index].layout == nullptr) {
            continue;
        }
        const Rect& frame = candidates[index].layout->globalFrame;
        const bool beyond =
            alongX ? pointer.x < frame.x + frame.width * 0.5 : pointer.y < frame.y + frame.height * 0.5;
        if (beyond) {
            return static_cast<std::int64_t>(index);
        }
    }
    return static_cast<std::int64_t>(candidates.size());
}

// A flow container's children list as the commands index it: without the dragged node. The candidates are
// counted as the proposal counts them, each at its first place, with their positions in that list. `dragged`
// is null when the dragged node is not in the document.
struct FlowSlots {
    std::vector<std::int64_t> candidatePositions;
    std::int64_t listLength = 0;
};

FlowSlots flowSlots(const DesignDocument& document, const DesignNode& container, const DesignNode* dragged) {
    FlowSlots slots;
    EnteredNodes listed(container.children.size());
    for (const NodeID& childId : container.children) {
        const DesignNode* child = document.find(childId);
        if (child == dragged && child != nullptr) {
            continue;
        }
        if (child != nullptr && isFlowCandidate(*child, dragged) && listed.insert(child)) {
            slots.candidatePositions.push_back(slots.listLength);
        }
        ++slots.listLength;
    }
    return slots;
}

// The insertion index among in-flow candidates as a place in the whole list: before the candidate it names,
// after the last candidate when it names none, at the end when there is no candidate. An index outside the
// candidates is handed on unchanged for the command to refuse.
std::int64_t listPosition(const FlowSlots& slots, std::int64_t candidateIndex) {
    const auto count = static_cast<std::int64_t>(slots.candidatePositions.size());
    if (candidateIndex < 0 || candidateIndex > count) {
        return candidateIndex;
    }
    if (count == 0) {
        return slots.listLength;
    }
    if (candidateIndex == count) {
        return slots.candidatePositions.back() + 1;
    }
    return slots.candidatePositions[static_cast<std::size_t>(candidateIndex)];
}

std::int64_t commandIndex(const DropProposal& proposal, const DesignDocument& document) {
    const DesignNode* container = document.find(*proposal.targetParentId);
    if (container == nullptr) {
        // The command refuses the missing container itself.
        return *proposal.insertionIndex;
    }
    return listPosition(flowSlots(document, *container, document.find(proposal.nodeId)),
                        *proposal.insertionIndex);
}

// Where the dragged node's frame is now, relative to a container's global origin.
Point movedOrigin(const DragSession& session, const NodeID& nodeId, const Rect& container) {
    const auto start = session.originalFrames.find(nodeId);
    if (start == session.originalFrames.end()) {
        throw DropNegotiatorError::layoutMissing(nodeId);
    }
    const Point translation = session.translation();
    return {start->second.x + translation.x - container.x, start->second.y + translation.y - container.y};
}

// The node's offset from its parent, both as laid out.
Point offsetInParent(const NodeID& nodeId, const DesignDocument& document, const ResolvedLayout& layout) {
    const DesignNode* node = document.find(nodeId);
    const ResolvedNodeLayout* nodeEntry = node != nullptr ? layout[nodeId] : nullptr;
    const ResolvedNodeLayout* parentEntry =
        nodeEntry != nullptr && node->parentId ? layout[*node->parentId] : nullptr;
    if (parentEntry == nullptr) {
        throw DropNegotiatorError::layoutMissing(nodeId);
    }
    return {nodeEntry->globalFrame.x - parentEntry->globalFrame.x,
            nodeEntry->globalFrame.y - parentEntry->globalFrame.y};
}

bool isChildOf(const DesignNode& node, const DesignNode& container) {
    return node.parentId && *node.parentId == container.id;
}

} // namespace

DropNegotiatorError::DropNegotiatorError(Case errorCase, std::optional<NodeID> id)
    : CaseError(errorCase, std::move(id), textualForm) {}

DropNegotiatorError DropNegotiatorError::layoutMissing(NodeID id) {
    return DropNegotiatorError(Case::layoutMissing, std::move(id));
}

DropNegotiatorError DropNegotiatorError::invalidProposal() {
    return DropNegotiatorError(Case::invalidProposal, std::nullopt);
}

DropProposal DropNegotiator::proposal(const DragSession& session, const DesignDocument& document,
                                      const ResolvedLayout& layout) const {
    const std::vector<NodeID>& dragged = session.draggedNodeIds;
    if (dragged.size() != 1) {
        return invalidProposal(dragged.empty() ? NodeID("") : dragged.front(), singleNodeOnly);
    }
    const NodeID& nodeId = dragged.front();
    const DesignNode* node = document.find(nodeId);
    if (node == nullptr) {
        return invalidProposal(nodeId, singleNodeOnly);
    }
    const Point pointer = session.currentPointer;
    const DesignNode* sourceParent =
        session.sourceParentId ? document.find(*session.sourceParentId) : nullptr;
    const ResolvedNodeLayout* sourceParentEntry =
        sourceParent != nullptr ? layout[sourceParent->id] : nullptr;

    if (node->authored.layout.positioning == PositioningMode::inFlow && sourceParentEntry != nullptr &&
        sourceParent->authored.layout.direction == LayoutDirection::freeform &&
        sourceParentEntry->globalFrame.contains(pointer)) {
        return invalidProposal(nodeId, insideFreeformParent);
    }

    ContainerSearch search(pointer, *node);
    TreeWalk(document, layout, WalkOrder::listed, MissingChild::fail).run(search);

    if (const DesignNode* flow = search.flow()) {
        const bool ownFlow = isChildOf(*node, *flow);
        if (ownFlow && node->authored.layout.positioning != PositioningMode::inFlow) {
            return invalidProposal(nodeId, floatingInsideOwnFlow);
        }
        DropProposal proposal;
        proposal.kind = ownFlow ? DropProposalKind::reorderInsideFlow : DropProposalKind::insertIntoFlow;
        proposal.nodeId = nodeId;
        proposal.targetParentId = flow->id;
        const LayoutDirection direction = flow->authored.layout.direction;
        proposal.insertionIndex = insertionIndex(search.flowCandidates(), direction, pointer);
        proposal.positioning = PositioningMode::inFlow;
        proposal.confidence = ownFlow ? flowReorderConfidence : flowInsertConfidence;
        proposal.reason = flowReason(proposal.kind, direction);
        return proposal;
    }

    if (const DesignNode* overlay = search.overlay()) {
        if (isChildOf(*node, *overlay)) {
            return invalidProposal(nodeId, alreadyInsideOverlay);
        }
        DropProposal proposal;
        proposal.kind = DropProposalKind::reparentAsOverlay;
        proposal.nodeId = nodeId;
        proposal.targetParentId = overlay->id;
        proposal.positioning = PositioningMode::overlay;
        // The search accepts only laid-out nodes.
        proposal.localPosition = movedOrigin(session, nodeId, layout[overlay->id]->globalFrame);
        proposal.confidence = overlayConfidence;
        proposal.reason = overlayReason(*overlay);
        return proposal;
    }

    if (sourceParentEntry != nullptr && isFlowContainer(*sourceParent)) {
        const Rect& frame = sourceParentEntry->globalFrame;
        const Rect reach{frame.x - detachThreshold, frame.y - detachThreshold,
                         frame.width + 2 * detachThreshold, frame.height + 2 * detachThreshold};
        if (!reach.contains(pointer)) {
            DropProposal proposal;
            proposal.kind = DropProposalKind::detachFromParent;
            proposal.nodeId = nodeId;
            proposal.targetParentId = sourceParent->id;
            proposal.positioning = PositioningMode::absolute;
            proposal.localPosition = movedOrigin(session, nodeId, frame);
            proposal.confidence = detachConfidence;
            proposal.reason = detachReason;
            return proposal;
        }
    }
    return invalidProposal(nodeId, noTarget);
}

AnyEditorCommand DropNegotiator::command(const DropProposal& proposal, const DesignDocument& document,
                                         const ResolvedLayout& layout) const {
    const bool flowKind = proposal.kind == DropProposalKind::insertIntoFlow ||
                          proposal.kind == DropProposalKind::reorderInsideFlow;
    if (flowKind && (!proposal.targetParentId || !proposal.insertionIndex)) {
        throw DropNegotiatorError::invalidProposal();
    }
    switch (proposal.kind) {
    case DropProposalKind::insertIntoFlow:
        return InsertIntoLayoutCommand(proposal.nodeId, *proposal.targetParentId,
                                       commandIndex(proposal, document));
    case DropProposalKind::reorderInsideFlow:
        return ReorderNodeCommand(proposal.nodeId, *proposal.targetParentId,
                                  commandIndex(proposal, document));
    case DropProposalKind::reparentAsOverlay:
        if (!proposal.targetParentId || !proposal.localPosition) {
            throw DropNegotiatorError::invalidProposal();
        }
        return ReparentAsOverlayCommand(proposal.nodeId, *proposal.targetParentId, proposal.localPosition->x,
                                        proposal.localPosition->y);
    case DropProposalKind::detachFromParent: {
        const Point position = proposal.localPosition ? *proposal.localPosition
                                                      : offsetInParent(proposal.nodeId, document, layout);
        return DetachFromLayoutCommand(proposal.nodeId, position.x, position.y);
    }
    case DropProposalKind::invalid:
        break;
    }
    throw DropNegotiatorError::invalidProposal();
}

} // namespace zentik
