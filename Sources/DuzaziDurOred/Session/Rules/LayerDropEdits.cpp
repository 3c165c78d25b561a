#include "DuzaziDurOred/Session/Rules/LayerDropEdits.hpp"

#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/PositioningCommands.hpp"
#include "DesignCommands/TreeMoves.hpp"
#include "DesignDocument/ConstraintPlacement.hpp"
#include "DesignDocument/NodeTypeGroups.hpp"

#include <cstdint>
#include <utility>

namespace zentik {

namespace {

// Whether the node is the one entry of the list and stands last, so that moving it to the end changes
// nothing.
bool layerDropStandsLast(const std::vector<NodeID>& children, const NodeID& id) {
    const std::optional<std::int64_t> index = firstIndexOf(children, id);
    return index && *index == static_cast<std::int64_t>(children.size()) - 1;
}

// The dragged node's canvas origin less the target's, so that the node stays where it is drawn. Without a
// layout entry the dragged node counts at its authored position and the target at the canvas origin.
Point layerDropOverlayPosition(const ResolvedLayout& layout, const NodeID& draggedId,
                               const DesignNode& dragged, const NodeID& targetId) {
    Point draggedOrigin{dragged.authored.layout.x.value_or(0), dragged.authored.layout.y.value_or(0)};
    if (const ResolvedNodeLayout* entry = layout[draggedId]) {
        draggedOrigin = Point{entry->globalFrame.x, entry->globalFrame.y};
    }
    Point targetOrigin;
    if (const ResolvedNodeLayout* entry = layout[targetId]) {
        targetOrigin = Point{entry->globalFrame.x, entry->globalFrame.y};
    }
    return Point{draggedOrigin.x - targetOrigin.x, draggedOrigin.y - targetOrigin.y};
}

std::optional<AnyEditorCommand> layerDropInsideCommand(const ResolvedLayout& layout, const NodeID& draggedId,
                                                       const DesignNode& dragged, const NodeID& targetId,
                                                       const DesignNode& target) {
    if (isLeafType(target.type)) {
        return std::nullopt;
    }
    const LayoutProperties& draggedLayout = dragged.authored.layout;
    const bool intoOwnParent = dragged.parentId && *dragged.parentId == targetId;
    if (isRowOrColumn(target.authored.layout.direction)) {
        // The node joins the flow, where the tree allows no constraints but the defaults.
        if (!constraintsFitPlacement(draggedLayout.constraints, PositioningMode::inFlow,
                                     target.authored.layout.direction)) {
            return std::nullopt;
        }
        const auto childCount = static_cast<std::int64_t>(target.children.size());
        if (!intoOwnParent) {
            return AnyEditorCommand(InsertIntoLayoutCommand(draggedId, targetId, childCount));
        }
        // Its own entry is no place of its own: the last place is one less than the count. A node already
        // there, in the flow and without a position, would not change.
        if (!firstIndexOf(target.children, draggedId) ||
            (layerDropStandsLast(target.children, draggedId) &&
             draggedLayout.positioning == PositioningMode::inFlow && !draggedLayout.x && !draggedLayout.y)) {
            return std::nullopt;
        }
        return AnyEditorCommand(InsertIntoLayoutCommand(draggedId, targetId, childCount - 1));
    }
    const Point position = layerDropOverlayPosition(layout, draggedId, dragged, targetId);
    if (intoOwnParent && layerDropStandsLast(target.children, draggedId) &&
        draggedLayout.positioning == PositioningMode::overlay && draggedLayout.x == position.x &&
        draggedLayout.y == position.y) {
        return std::nullopt;
    }
    return AnyEditorCommand(ReparentAsOverlayCommand(draggedId, targetId, position.x, position.y));
}

std::optional<AnyEditorCommand> layerDropBeforeCommand(const DesignDocument& document,
                                                       const NodeID& draggedId, const DesignNode& dragged,
                                                       const NodeID& targetId, const DesignNode& target) {
    const DesignNode* parent = target.parentId ? document.find(*target.parentId) : nullptr;
    if (parent == nullptr) {
        return std::nullopt;
    }
    const NodeID& parentId = *target.parentId;
    const std::optional<std::int64_t> targetIndex = firstIndexOf(parent->children, targetId);
    if (!targetIndex) {
        return std::nullopt;
    }
    if (dragged.parentId && *dragged.parentId == parentId) {
        const std::optional<std::int64_t> draggedIndex = firstIndexOf(parent->children, draggedId);
        if (!draggedIndex || *draggedIndex == *targetIndex) {
            return std::nullopt;
        }
        // Taking the dragged node out first moves a later target one place down.
        const std::int64_t destination = *draggedIndex < *targetIndex ? *targetIndex - 1 : *targetIndex;
        if (destination == *draggedIndex) {
            return std::nullopt;
        }
        return AnyEditorCommand(ReorderNodeCommand(draggedId, parentId, destination));
    }
    // The node keeps its layout under the new parent, where its constraints must still be allowed.
    if (!constraintsFitPlacement(dragged.authored.layout.constraints, dragged.authored.layout.positioning,
                                 parent->authored.layout.direction)) {
        return std::nullopt;
    }
    return AnyEditorCommand(ReparentNodeCommand(draggedId, parentId, *targetIndex));
}

} // namespace

std::optional<EditorEdit> layerDropEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                        const NodeID& draggedId, const NodeID& targetId,
                                        LayerDropPlacement placement) {
    const DesignNode* dragged = document.find(draggedId);
    const DesignNode* target = document.find(targetId);
    if (dragged == nullptr || target == nullptr || draggedId == targetId) {
        return std::nullopt;
    }
    if (dragged->type == NodeType::page || dragged->authored.isLocked || target->authored.isLocked) {
        return std::nullopt;
    }
    // A layer cannot go into its own subtree; a looping parent chain counts as inside and is refused too.
    if (isDescendant(targetId, draggedId, document)) {
        return std::nullopt;
    }
    std::optional<AnyEditorCommand> command =
        placement == LayerDropPlacement::inside
            ? layerDropInsideCommand(layout, draggedId, *dragged, targetId, *target)
            : layerDropBeforeCommand(document, draggedId, *dragged, targetId, *target);
    if (!command) {
        return std::nullopt;
    }
    EditorEdit edit = singleCommandEdit(std::move(*command));
    edit.selection = std::vector<NodeID>{draggedId};
    return edit;
}

} // namespace zentik
