#include "DuzaziDurOred/Session/Rules/CanvasMoveEdits.hpp"

#include "DesignCommands/PositioningCommands.hpp"
#include "DesignDocument/AncestorWalk.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/FreePlacement.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DuzaziDurOred/Session/Rules/CanvasMoveRules.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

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
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(outermost),
                 [&](const NodeID& id) { return !hasAncestorAmong(document, id, moving); });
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

// The negotiator's command for dropping the node at `to`; none when the drop means nothing.
std::optional<AnyEditorCommand> semanticDropCommand(const DesignDocument& document,
                                                    const ResolvedLayout& layout, const NodeID& id,
                                                    Point from, Point to) {
    const DragController drags{};
    const DragSession drag =
        drags.update(drags.beginDrag(std::vector<NodeID>{id}, from, document, layout), to);
    const DropNegotiator negotiator{};
    const DropProposal proposal = negotiator.proposal(drag, document, layout);
    if (proposal.kind == DropProposalKind::invalid) {
        return std::nullopt;
    }
    return negotiator.command(proposal, document, layout);
}

std::optional<EditorEdit> singleNodeMoveEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                             const NodeID& id, Point from, Point to) {
    const DesignNode* node = document.find(id);
    if (node == nullptr || node->type == NodeType::page || node->authored.isLocked) {
        return std::nullopt;
    }
    const Point delta{to.x - from.x, to.y - from.y};
    if (movedBelowThreshold(delta)) {
        return std::nullopt;
    }
    if (std::optional<AnyEditorCommand> drop = semanticDropCommand(document, layout, id, from, to)) {
        return singleCommandEdit(std::move(*drop));
    }
    if (!movesByPosition(node, document)) {
        return std::nullopt;
    }
    const Point bounded =
        boundedMoveDelta(id, snappedMoveDelta(id, delta, document, layout).delta, document, layout);
    if (std::optional<UpdateAbsolutePositionCommand> command = movedPositionCommand(*node, bounded)) {
        return singleCommandEdit(std::move(*command));
    }
    return std::nullopt;
}

// A resize that leaves the node where it stands, at its size, changes nothing the person can see: no step.
bool keepsFrame(const ResolvedLayout& layout, const NodeID& id, const Rect& frame) {
    const ResolvedNodeLayout* entry = layout[id];
    return entry != nullptr && entry->globalFrame == frame;
}

} // namespace

std::optional<EditorEdit> canvasMoveEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                         const std::vector<NodeID>& ids, Point from, Point to) {
    const Point delta{to.x - from.x, to.y - from.y};
    // Covers a pointer that is not finite, and far-apart ones whose difference overflows.
    if (!delta.isFinite()) {
        return std::nullopt;
    }
    // A selection keeps each id once, at its first place: the rule wanted here.
    const std::vector<NodeID> unique = SelectionState(ids).selectedNodeIds();
    if (unique.empty()) {
        return std::nullopt;
    }
    if (unique.size() == 1) {
        return singleNodeMoveEdit(document, layout, unique.front(), from, to);
    }
    if (movedBelowThreshold(delta)) {
        return std::nullopt;
    }
    std::vector<AnyEditorCommand> commands;
    for (const NodeID& id : movingOutermostIds(unique, document)) {
        const DesignNode* node = document.find(id);
        // One node that cannot move by position stops the whole move.
        if (!movesByPosition(node, document)) {
            return std::nullopt;
        }
        std::optional<UpdateAbsolutePositionCommand> command =
            movedPositionCommand(*node, boundedMoveDelta(id, delta, document, layout));
        if (!command) {
            return std::nullopt;
        }
        commands.emplace_back(std::move(*command));
    }
    // Nodes that are each other's ancestors (a parent cycle) leave nothing to move.
    if (commands.empty()) {
        return std::nullopt;
    }
    return EditorEdit{Transaction(std::string(movingSelectionLabel), std::move(commands)), std::nullopt,
                      std::nullopt};
}

std::optional<EditorEdit> canvasResizeEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                           const NodeID& id, ResizeHandle handle, Point from, Point to) {
    // Covers a pointer that is not finite, and far-apart ones whose difference overflows.
    if (!Point{to.x - from.x, to.y - from.y}.isFinite()) {
        return std::nullopt;
    }
    // A press released where it began resizes nothing, however the frame would round.
    if (from == to) {
        return std::nullopt;
    }
    const ResizeController resizes{};
    const ResizeSession session =
        resizes.update(resizes.beginResize(id, handle, from, document, layout, canvasResizeMinimumSize), to);
    const Rect frame = snappedResizeFrame(id, resizes.preview(session).frame, handle, document, layout).frame;
    // A finite travel can still overflow a frame far out on the canvas.
    if (!frame.isFinite() || keepsFrame(layout, id, frame)) {
        return std::nullopt;
    }
    return singleCommandEdit(resizes.resizeCommand(session, frame, document));
}

std::optional<EditorEdit> canvasResizeToFrameEdit(const DesignDocument& document,
                                                  const ResolvedLayout& layout, const NodeID& id,
                                                  ResizeHandle handle, const Rect& frame) {
    if (!frame.isFinite()) {
        return std::nullopt;
    }
    const ResizeController resizes{};
    const ResizeSession session =
        resizes.beginResize(id, handle, frame.origin(), document, layout, canvasResizeMinimumSize);
    const Rect rounded = roundedResizeFrame(frame);
    if (keepsFrame(layout, id, rounded)) {
        return std::nullopt;
    }
    return singleCommandEdit(resizes.resizeCommand(session, rounded, document));
}

} // namespace zentik
