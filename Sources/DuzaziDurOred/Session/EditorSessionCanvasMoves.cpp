#include "DesignCommands/PositioningCommands.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/FreePlacement.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DuzaziDurOred/Session/CanvasMoveRules.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// A pointer that travelled less than this on both axes moved nothing.
constexpr double movingThreshold = 0.5;
constexpr std::string_view movingSelectionLabel = "Move selection";

bool movedBelowThreshold(Point delta) {
    return std::abs(delta.x) < movingThreshold && std::abs(delta.y) < movingThreshold;
}

// A node whose ancestor moves too already travels with it; moving it as well would carry it twice as far.
// Ids keep their order.
std::vector<NodeID> movingOutermostIds(const std::vector<NodeID>& ids, const DesignDocument& document) {
    const std::unordered_set<NodeID> moving(ids.begin(), ids.end());
    std::vector<NodeID> outermost;
    for (const NodeID& id : ids) {
        const DesignNode* node = document.find(id);
        bool ancestorMoves = false;
        // Each step climbs to another node unless the parents form a cycle, which this bound ends.
        std::size_t stepsLeft = document.nodesById.size();
        for (std::optional<NodeID> parentId = node ? node->parentId : std::nullopt;
             parentId && !ancestorMoves && stepsLeft > 0; --stepsLeft) {
            ancestorMoves = moving.contains(*parentId);
            const DesignNode* parent = document.find(*parentId);
            parentId = parent ? parent->parentId : std::nullopt;
        }
        if (!ancestorMoves) {
            outermost.push_back(id);
        }
    }
    return outermost;
}

// Only nodes that take their own position move by position; pages and locked nodes never move.
bool movesByPosition(const DesignNode* node, const DesignDocument& document) {
    return node != nullptr && node->type != NodeType::page && !node->authored.isLocked &&
           takesOwnPosition(*node, document);
}

// The node's authored position (0 where it has none) moved by the delta; none when the sum overflows, which
// would make the document unwritable.
std::optional<UpdateAbsolutePositionCommand> movedPositionCommand(const DesignNode& node, Point delta) {
    const LayoutProperties& layout = node.authored.layout;
    const Point position{layout.x.value_or(0) + delta.x, layout.y.value_or(0) + delta.y};
    if (!position.isFinite()) {
        return std::nullopt;
    }
    return UpdateAbsolutePositionCommand(node.id, position.x, position.y);
}

} // namespace

void EditorSession::moveNodeOnCanvas(const NodeID& id, Point from, Point to) {
    moveNodesOnCanvas(std::vector<NodeID>{id}, from, to);
}

void EditorSession::moveNodesOnCanvas(const std::vector<NodeID>& ids, Point from, Point to) {
    const Point delta{to.x - from.x, to.y - from.y};
    // Covers a pointer that is not finite, and far-apart ones whose difference overflows.
    if (!delta.isFinite()) {
        return;
    }
    const std::vector<NodeID> unique = uniqueMovableNodeIds(ids);
    if (unique.empty()) {
        return;
    }
    if (unique.size() == 1) {
        moveSingleNodeOnCanvas(unique.front(), from, to);
        return;
    }
    if (movedBelowThreshold(delta)) {
        return;
    }
    std::vector<AnyEditorCommand> commands;
    for (const NodeID& id : movingOutermostIds(unique, state_.view.document)) {
        const DesignNode* node = state_.view.document.find(id);
        // One node that cannot move by position stops the whole move.
        if (!movesByPosition(node, state_.view.document)) {
            return;
        }
        std::optional<UpdateAbsolutePositionCommand> command = movedPositionCommand(
            *node, boundedMoveDelta(id, delta, state_.view.document, state_.view.resolvedLayout));
        if (!command) {
            return;
        }
        commands.emplace_back(std::move(*command));
    }
    // Nodes that are each other's ancestors (a parent cycle) leave nothing to move.
    if (!commands.empty()) {
        dispatch(Transaction(std::string(movingSelectionLabel), std::move(commands)));
    }
}

std::vector<NodeID> EditorSession::uniqueMovableNodeIds(const std::vector<NodeID>& ids) {
    // A selection keeps each id once, at its first place: the rule wanted here.
    return SelectionState(ids).selectedNodeIds();
}

void EditorSession::moveSingleNodeOnCanvas(const NodeID& id, Point from, Point to) {
    const DesignNode* node = state_.view.document.find(id);
    if (node == nullptr || node->type == NodeType::page || node->authored.isLocked) {
        return;
    }
    const Point delta{to.x - from.x, to.y - from.y};
    if (movedBelowThreshold(delta)) {
        return;
    }
    if (std::optional<AnyEditorCommand> drop = semanticDropCommand(id, from, to)) {
        dispatch(drop->get());
        return;
    }
    if (!movesByPosition(node, state_.view.document)) {
        return;
    }
    const Point bounded =
        boundedMoveDelta(id, snappedMoveDelta(id, delta), state_.view.document, state_.view.resolvedLayout);
    if (const std::optional<UpdateAbsolutePositionCommand> command = movedPositionCommand(*node, bounded)) {
        dispatch(*command);
    }
}

std::optional<AnyEditorCommand> EditorSession::semanticDropCommand(const NodeID& id, Point from,
                                                                   Point to) const {
    const DragController drags{};
    const DragSession drag = drags.update(
        drags.beginDrag(std::vector<NodeID>{id}, from, state_.view.document, state_.view.resolvedLayout), to);
    const DropNegotiator negotiator{};
    const DropProposal proposal = negotiator.proposal(drag, state_.view.document, state_.view.resolvedLayout);
    if (proposal.kind == DropProposalKind::invalid) {
        return std::nullopt;
    }
    return negotiator.command(proposal, state_.view.document, state_.view.resolvedLayout);
}

Point EditorSession::snappedMoveDelta(const NodeID& id, Point delta) const {
    const DesignNode* node = state_.view.document.find(id);
    const ResolvedNodeLayout* entry = state_.view.resolvedLayout[id];
    if (node == nullptr || !shouldSnapMove(*node, state_.view.document) || entry == nullptr) {
        return delta;
    }
    const Rect& frame = entry->globalFrame;
    const Rect moved{frame.x + delta.x, frame.y + delta.y, frame.width, frame.height};
    // The node's children move with it, so their old lines are no place to snap to.
    const std::vector<NodeID> subtree = subtreeNodeIds(id, state_.view.document);
    try {
        const SnapResult snapped =
            SnapEngine(canvasSnapTolerance)
                .snapMove(moved, std::unordered_set<NodeID>(subtree.begin(), subtree.end()),
                          state_.view.document, state_.view.resolvedLayout);
        return {delta.x + snapped.translation.x, delta.y + snapped.translation.y};
    } catch (const Error&) {
        return delta;
    }
}

} // namespace zentik
