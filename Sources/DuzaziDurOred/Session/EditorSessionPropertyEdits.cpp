#include "DuzaziDurOred/Session/EditorSession.hpp"

#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// The node stored under the id when it has the type; null otherwise.
const DesignNode* propertyEditNodeOfType(const DesignDocument& document, const std::optional<NodeID>& id,
                                         NodeType type) {
    const DesignNode* node = id ? document.find(*id) : nullptr;
    return node != nullptr && node->type == type ? node : nullptr;
}

// One `SetFlag` command per selected node, in selection order, that exists, is not a page and whose flag
// differs from `wanted`.
template <class SetFlag>
std::vector<AnyEditorCommand> propertyEditFlipCommands(const DesignDocument& document,
                                                       const SelectionState& selection,
                                                       bool AuthoredProperties::*flag, bool wanted) {
    std::vector<AnyEditorCommand> commands;
    for (const NodeID& id : selection.selectedNodeIds()) {
        const DesignNode* node = document.find(id);
        if (node != nullptr && node->type != NodeType::page && node->authored.*flag != wanted) {
            commands.emplace_back(SetFlag(id, wanted));
        }
    }
    return commands;
}

} // namespace

void EditorSession::updateSelectedText(std::string_view text) {
    if (const DesignNode* node = propertyEditNodeOfType(
            state_.view.document, state_.focus.selection.primaryNodeId(), NodeType::text)) {
        dispatch(UpdateTextCommand(node->id, std::string(text)));
    }
}

void EditorSession::updateText(const NodeID& id, std::string_view text) {
    if (propertyEditNodeOfType(state_.view.document, id, NodeType::text) != nullptr) {
        dispatch(UpdateTextCommand(id, std::string(text)));
    }
}

void EditorSession::updateSelectedStyle(const StyleProperties& style) {
    if (const std::optional<NodeID> primary = state_.focus.selection.primaryNodeId()) {
        dispatch(UpdateStyleCommand(*primary, style));
    }
}

void EditorSession::replaceSelectedImageAsset(const AssetID& assetId) {
    if (const DesignNode* node = propertyEditNodeOfType(
            state_.view.document, state_.focus.selection.primaryNodeId(), NodeType::image)) {
        dispatch(ReplaceImageAssetCommand(node->id, assetId));
    }
}

void EditorSession::updateSelectedImageContentMode(ImageContentMode contentMode) {
    if (const DesignNode* node = propertyEditNodeOfType(
            state_.view.document, state_.focus.selection.primaryNodeId(), NodeType::image)) {
        dispatch(UpdateImageContentModeCommand(node->id, contentMode));
    }
}

void EditorSession::updateSelectedImageTransform(const ImageTransform& transform) {
    if (const DesignNode* node = propertyEditNodeOfType(
            state_.view.document, state_.focus.selection.primaryNodeId(), NodeType::image)) {
        updateImageTransform(node->id, transform);
    }
}

void EditorSession::updateImageTransform(const NodeID& id, const ImageTransform& transform) {
    dispatch(UpdateImageCropCommand(id, transform));
}

void EditorSession::updateSelectedLayout(const LayoutProperties& layout) {
    if (const std::optional<NodeID> primary = state_.focus.selection.primaryNodeId()) {
        dispatch(UpdateLayoutCommand(*primary, layout));
    }
}

void EditorSession::updateSelectedConstraints(HorizontalConstraint horizontal, VerticalConstraint vertical) {
    const std::optional<NodeID> primary = state_.focus.selection.primaryNodeId();
    const DesignNode* node = primary ? state_.view.document.find(*primary) : nullptr;
    if (node == nullptr) {
        return;
    }
    LayoutProperties layout = node->authored.layout;
    layout.constraints = LayoutConstraints{horizontal, vertical, constraintReferenceSize(*node)};
    dispatch(UpdateLayoutCommand(*primary, std::move(layout)));
}

std::optional<Size> EditorSession::constraintReferenceSize(const DesignNode& node) const {
    const DesignNode* parent = node.parentId ? state_.view.document.find(*node.parentId) : nullptr;
    const ResolvedNodeLayout* parentLayout =
        parent != nullptr ? state_.view.resolvedLayout[parent->id] : nullptr;
    if (parentLayout == nullptr) {
        return std::nullopt;
    }
    const Size offered{parentLayout->frame.width, parentLayout->frame.height};
    const LayoutProperties& parentProperties = parent->authored.layout;
    if (parentProperties.direction != LayoutDirection::freeform ||
        node.authored.layout.positioning != PositioningMode::inFlow) {
        return offered;
    }
    // The content box; a padding wider than the frame, or a NaN, leaves nothing.
    const Insets& padding = parentProperties.padding;
    const double width = offered.width - padding.leading - padding.trailing;
    const double height = offered.height - padding.top - padding.bottom;
    return Size{width > 0 ? width : 0.0, height > 0 ? height : 0.0};
}

void EditorSession::alignSelection(AlignEdge edge) {
    if (state_.focus.selection.selectedNodeIds().size() >= 2) {
        dispatch(AlignNodesCommand(state_.focus.selection.selectedNodeIds(), edge));
    }
}

void EditorSession::distributeSelection(DistributeAxis axis) {
    if (state_.focus.selection.selectedNodeIds().size() >= 3) {
        dispatch(DistributeNodesCommand(state_.focus.selection.selectedNodeIds(), axis));
    }
}

void EditorSession::setNodeHidden(const NodeID& id, bool isHidden) {
    dispatch(SetNodeHiddenCommand(id, isHidden));
}

void EditorSession::setNodeLocked(const NodeID& id, bool isLocked) {
    dispatch(SetNodeLockedCommand(id, isLocked));
}

void EditorSession::setSelectionHidden(bool isHidden) {
    std::vector<AnyEditorCommand> commands = propertyEditFlipCommands<SetNodeHiddenCommand>(
        state_.view.document, state_.focus.selection, &AuthoredProperties::isHidden, isHidden);
    // An empty transaction would be refused; nothing to change is no step at all.
    if (!commands.empty()) {
        dispatch(Transaction(isHidden ? "Hide selection" : "Show selection", std::move(commands)));
    }
}

void EditorSession::setSelectionLocked(bool isLocked) {
    std::vector<AnyEditorCommand> commands = propertyEditFlipCommands<SetNodeLockedCommand>(
        state_.view.document, state_.focus.selection, &AuthoredProperties::isLocked, isLocked);
    if (!commands.empty()) {
        dispatch(Transaction(isLocked ? "Lock selection" : "Unlock selection", std::move(commands)));
    }
}

} // namespace zentik
