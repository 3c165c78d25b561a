/*
 * Turns changes to text, constraints, alignment, distribution and the hidden and locked flags into
 * edits, leaving the document itself untouched. Each edit builder first checks that the change
 * applies and returns nothing when it does not. Hiding and locking share flagFlipEdit, which makes
 * one command per changed node, while aligning and distributing hand the whole selection to a
 * single command. New constraints are stored along with the parent size that
 * constraintReferenceSize finds.
 */
#include "DuzaziDurOred/Session/Rules/PropertyEdits.hpp"

#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// One `SetFlag` command per selected node, in selection order, that exists, is not a page and whose flag
// differs from `wanted`, as one step under the label; none when no node's flag differs.
template <class SetFlag>
std::optional<EditorEdit> flagFlipEdit(const DesignDocument& document, const SelectionState& selection,
                                       bool AuthoredProperties::*flag, bool wanted, std::string label) {
    std::vector<AnyEditorCommand> commands;
    for (const NodeID& id : selection.selectedNodeIds()) {
        const DesignNode* node = document.find(id);
        // The member pointer picks which flag is compared, so the template's command type and the
        // flag passed in must belong together. Nodes already at the wanted value are left out, so
        // a mixed selection changes only where it differs.
        if (node != nullptr && node->type != NodeType::page && node->authored.*flag != wanted) {
            commands.emplace_back(SetFlag(id, wanted));
        }
    }
    // An empty transaction would be refused; nothing to change is no step at all.
    if (commands.empty()) {
        return std::nullopt;
    }
    return EditorEdit{Transaction(std::move(label), std::move(commands)), std::nullopt, std::nullopt};
}

} // namespace

const DesignNode* nodeOfType(const DesignDocument& document, const std::optional<NodeID>& id, NodeType type) {
    const DesignNode* node = id ? document.find(*id) : nullptr;
    return node != nullptr && node->type == type ? node : nullptr;
}

std::optional<EditorEdit> textEdit(const DesignDocument& document, const std::optional<NodeID>& id,
                                   std::string_view text) {
    // A missing id fails this check too, which is why the id can be dereferenced below.
    if (nodeOfType(document, id, NodeType::text) == nullptr) {
        return std::nullopt;
    }
    return singleCommandEdit(UpdateTextCommand(*id, std::string(text)));
}

std::optional<Size> constraintReferenceSize(const DesignDocument& document, const ResolvedLayout& layout,
                                            const DesignNode& node) {
    const DesignNode* parent = node.parentId ? document.find(*node.parentId) : nullptr;
    const ResolvedNodeLayout* parentLayout = parent != nullptr ? layout[parent->id] : nullptr;
    // Covers both a node without a stored parent and a parent that has no entry in the layout.
    if (parentLayout == nullptr) {
        return std::nullopt;
    }
    const Size offered{parentLayout->frame.width, parentLayout->frame.height};
    const LayoutProperties& parentProperties = parent->authored.layout;
    // Only an in-flow child of a freeform parent is measured inside the padding; other children
    // get the full frame. In a freeform parent 200 wide with 10 leading and 20 trailing, an
    // in-flow child is offered 170 and an overlay child 200.
    if (parentProperties.direction != LayoutDirection::freeform ||
        node.authored.layout.positioning != PositioningMode::inFlow) {
        return offered;
    }
    // The content box; a padding wider than the frame, or a NaN, leaves nothing.
    const Insets& padding = parentProperties.padding;
    const double width = offered.width - padding.leading - padding.trailing;
    const double height = offered.height - padding.top - padding.bottom;
    // A width of 20 with 15 of padding on both sides comes to -10 and is given as 0. The
    // comparison is also false for a NaN, which std::max(width, 0.0) would let through.
    return Size{width > 0 ? width : 0.0, height > 0 ? height : 0.0};
}

std::optional<EditorEdit> constraintsEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                          const std::optional<NodeID>& id, HorizontalConstraint horizontal,
                                          VerticalConstraint vertical) {
    const DesignNode* node = id ? document.find(*id) : nullptr;
    if (node == nullptr) {
        return std::nullopt;
    }
    // The command takes a whole layout, so the change is made on a copy that carries the node's
    // other layout values along unchanged.
    LayoutProperties changed = node->authored.layout;
    // The reference size may be none, and the constraints are then stored without one.
    changed.constraints =
        LayoutConstraints{horizontal, vertical, constraintReferenceSize(document, layout, *node)};
    return singleCommandEdit(UpdateLayoutCommand(*id, std::move(changed)));
}

std::optional<EditorEdit> alignEdit(const SelectionState& selection, AlignEdge edge) {
    if (selection.selectedNodeIds().size() < 2) {
        return std::nullopt;
    }
    return singleCommandEdit(AlignNodesCommand(selection.selectedNodeIds(), edge));
}

std::optional<EditorEdit> distributeEdit(const SelectionState& selection, DistributeAxis axis) {
    // The count is of selected ids; whether they still name nodes is not checked here.
    if (selection.selectedNodeIds().size() < 3) {
        return std::nullopt;
    }
    return singleCommandEdit(DistributeNodesCommand(selection.selectedNodeIds(), axis));
}

std::optional<EditorEdit> selectionHiddenEdit(const DesignDocument& document, const SelectionState& selection,
                                              bool isHidden) {
    return flagFlipEdit<SetNodeHiddenCommand>(document, selection, &AuthoredProperties::isHidden, isHidden,
                                              isHidden ? "Hide selection" : "Show selection");
}

std::optional<EditorEdit> selectionLockedEdit(const DesignDocument& document, const SelectionState& selection,
                                              bool isLocked) {
    return flagFlipEdit<SetNodeLockedCommand>(document, selection, &AuthoredProperties::isLocked, isLocked,
                                              isLocked ? "Lock selection" : "Unlock selection");
}

} // namespace zentik
