/*
 * Moves nodes between a parent's flow and a floating position by editing the node's positioning
 * mode, its x and y, its parent, and the child lists that order it among its siblings. Each apply
 * validates first and then relies on what was proved there, which is why it dereferences lookups
 * without testing them. Changes to child lists come before the closing node edit, so lists and
 * parent ids agree when the integrity check runs. Apart from the plain position update, an inverse
 * carries the whole earlier document, so it must be applied before later edits that should
 * survive.
 */
#include "DesignCommands/PositioningCommands.hpp"

#include "DesignCommands/CommandChecks.hpp"
#include "DesignCommands/CommandErrors.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"

namespace zentik {

namespace {

// Pages are placed on the canvas by their own rules; they never float, flow or change parent.
const DesignNode& existingNonPage(const DesignDocument& document, const NodeID& id) {
    const DesignNode& node = existingNode(document, id);
    if (node.type == NodeType::page) {
        throw CommandError::invalidNodeType(id);
    }
    return node;
}

bool livesUnder(const DesignNode& node, const NodeID& parentId) {
    // A node without a parent lives under nothing, so the optional is tested before it is read.
    return node.parentId && *node.parentId == parentId;
}

// The node's parent, which must exist: invalidParent naming the node when it has none, naming the parent when
// that is missing.
const DesignNode& existingParentOf(const DesignDocument& document, const DesignNode& node,
                                   const NodeID& nodeId) {
    if (!node.parentId) {
        throw CommandError::invalidParent(nodeId);
    }
    const DesignNode* parent = document.find(*node.parentId);
    if (parent == nullptr) {
        throw CommandError::invalidParent(*node.parentId);
    }
    return *parent;
}

} // namespace

void SetPositioningModeCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNonPage(document, nodeId);
    // A given position must be finite even when the mode is in flow and apply will not use it.
    requireFiniteNumbers(!localPosition || localPosition->isFinite(), nodeId);
    // Without an index the parent is not looked up at all, so a node that has none can still
    // change its mode.
    if (!insertionIndex) {
        return;
    }
    const DesignNode& parent = existingParentOf(document, node, nodeId);
    // Only a node in the flow has a place that matters among its siblings.
    if (positioning != PositioningMode::inFlow || !isPlaceIndex(*insertionIndex, parent.children.size())) {
        // The node already is one of the children, so with 4 children the final places are 0 to 3
        // and 4 is refused. An index given with a floating mode gets the same error, however valid
        // the number.
        throw CommandError::invalidIndex(*insertionIndex);
    }
}

void SetPositioningModeCommand::apply(DesignDocument& document) const {
    validate(document);
    if (insertionIndex) {
        // validate has shown that the parent exists whenever an index is given. The id is copied,
        // so it does not depend on the stored node while the map is updated.
        const NodeID parentId = *document.find(nodeId)->parentId;
        document.nodesById.update(
            parentId, [this](DesignNode& parent) { moveToPlace(parent.children, nodeId, *insertionIndex); });
    }
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) {
        LayoutProperties& layout = node.authored.layout;
        layout.positioning = positioning;
        if (positioning == PositioningMode::inFlow) {
            layout.x = std::nullopt;
            layout.y = std::nullopt;
        } else if (localPosition) {
            // A floating mode without a local position skips this and keeps the old x and y: an
            // overlay at 10, 20 made absolute stays at 10, 20.
            layout.x = localPosition->x;
            layout.y = localPosition->y;
        }
    });
}

AnyEditorCommand SetPositioningModeCommand::inverse(const DesignDocument& before,
                                                    const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo set positioning", before);
}

void ReparentAsOverlayCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNode(document, nodeId);
    const DesignNode& target = existingParent(document, targetParentId);
    // Both lookups come before this test, so a page sent to a missing target is reported as
    // parentNotFound.
    if (node.type == NodeType::page) {
        throw CommandError::invalidNodeType(nodeId);
    }
    // Placing a node under itself or its own descendant would close a loop in the tree: with A
    // holding B and B holding C, moving A under C would make A its own ancestor.
    if (target.type == NodeType::text || targetParentId == nodeId ||
        isDescendant(targetParentId, nodeId, document)) {
        throw CommandError::invalidParent(targetParentId);
    }
    requireFiniteNumbers(Point{x, y}.isFinite(), nodeId);
}

void ReparentAsOverlayCommand::apply(DesignDocument& document) const {
    validate(document);
    if (const auto oldParentId = document.find(nodeId)->parentId) {
        // The removal must come before the append, since both may act on the same list. Moving A
        // within A, B, C gives B, C and then B, C, A; the other way round, removeAll would take
        // out the new entry as well.
        document.nodesById.update(*oldParentId,
                                  [this](DesignNode& parent) { removeAll(parent.children, nodeId); });
    }
    // Last among the target's children: painted above its siblings.
    document.nodesById.update(targetParentId,
                              [this](DesignNode& target) { target.children.push_back(nodeId); });
    // Runs last: until parentId is written, the node still names its old parent while the target
    // already lists it.
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) {
        node.parentId = targetParentId;
        node.authored.layout.positioning = PositioningMode::overlay;
        node.authored.layout.x = x;
        node.authored.layout.y = y;
    });
}

AnyEditorCommand ReparentAsOverlayCommand::inverse(const DesignDocument& before,
                                                   const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo reparent as overlay", before);
}

void UpdateAbsolutePositionCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNonPage(document, nodeId);
    if (node.authored.isLocked) {
        throw CommandError::invalidNodeType(nodeId);
    }
    requireFiniteNumbers(Point{x, y}.isFinite(), nodeId);
    if (node.authored.layout.positioning != PositioningMode::inFlow) {
        // A floating node may be moved whatever its parent's direction is.
        return;
    }
    // An in-flow node has a position of its own only where its parent places children freely.
    const DesignNode* parent = node.parentId ? document.find(*node.parentId) : nullptr;
    if (parent == nullptr || parent->authored.layout.direction != LayoutDirection::freeform) {
        throw CommandError::invalidNodeType(nodeId);
    }
}

void UpdateAbsolutePositionCommand::apply(DesignDocument& document) const {
    validate(document);
    // The mode is left alone, so an in-flow child of a freeform parent gets its position and stays
    // in flow.
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) {
        node.authored.layout.x = x;
        node.authored.layout.y = y;
    });
}

AnyEditorCommand UpdateAbsolutePositionCommand::inverse(const DesignDocument& before,
                                                        const DesignDocument&) const {
    const DesignNode* node = before.find(nodeId);
    if (node == nullptr) {
        throw CommandError::staleCommand(label());
    }
    const LayoutProperties& layout = node->authored.layout;
    return UpdateAbsolutePositionCommand(nodeId, layout.x.value_or(0), layout.y.value_or(0));
}

void InsertIntoLayoutCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNode(document, nodeId);
    const DesignNode& target = existingParent(document, targetParentId);
    if (node.type == NodeType::page) {
        throw CommandError::invalidNodeType(nodeId);
    }
    if (!isRowOrColumn(target.authored.layout.direction)) {
        throw CommandError::invalidParent(targetParentId);
    }
    const bool sameParent = livesUnder(node, targetParentId);
    // Within the same parent the node leaves its old place first, so one place fewer is open: with
    // 4 children, a node from elsewhere may take 0 to 4, one of the four only 0 to 3. The size is
    // made signed before the subtraction, so the limit cannot wrap to a huge number.
    const std::int64_t limit = static_cast<std::int64_t>(target.children.size()) - (sameParent ? 1 : 0);
    if (!isWithinLimit(index, limit)) {
        throw CommandError::invalidIndex(index);
    }
}

void InsertIntoLayoutCommand::apply(DesignDocument& document) const {
    validate(document);
    // The move runs as its own command, checks and closing integrity check included; its errors are ours.
    if (livesUnder(*document.find(nodeId), targetParentId)) {
        // The branch must use the same test that set the limit in validate, because an index equal
        // to the child count is valid only for a node coming from another parent.
        ReorderNodeCommand(nodeId, targetParentId, index).apply(document);
    } else {
        ReparentNodeCommand(nodeId, targetParentId, index).apply(document);
    }
    // Done after the move, so an error thrown by the move leaves mode and position unwritten. The
    // move's own integrity check still sees the old ones.
    editNodeThenCheck(document, nodeId, [](DesignNode& node) {
        node.authored.layout.positioning = PositioningMode::inFlow;
        node.authored.layout.x = std::nullopt;
        node.authored.layout.y = std::nullopt;
    });
}

AnyEditorCommand InsertIntoLayoutCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo insert into layout", before);
}

void DetachFromLayoutCommand::validate(const DesignDocument& document) const {
    const DesignNode& node = existingNonPage(document, nodeId);
    const DesignNode& parent = existingParentOf(document, node, nodeId);
    // Only the parent's direction counts, not the node's own mode: a child of a row that already
    // floats passes and just gets the new position.
    if (!isRowOrColumn(parent.authored.layout.direction)) {
        throw CommandError::invalidParent(*node.parentId);
    }
    requireFiniteNumbers(Point{x, y}.isFinite(), nodeId);
}

void DetachFromLayoutCommand::apply(DesignDocument& document) const {
    validate(document);
    // The parent's child list is not touched, which is how the node keeps its place among its
    // siblings.
    editNodeThenCheck(document, nodeId, [this](DesignNode& node) {
        node.authored.layout.positioning = PositioningMode::absolute;
        node.authored.layout.x = x;
        node.authored.layout.y = y;
    });
}

AnyEditorCommand DetachFromLayoutCommand::inverse(const DesignDocument& before, const DesignDocument&) const {
    return ReplaceDocumentCommand("Undo detach from layout", before);
}

} // namespace zentik
