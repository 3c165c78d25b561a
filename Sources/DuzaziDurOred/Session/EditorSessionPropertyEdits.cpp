/*
 * Turns property changes into commands and dispatches them. Text, constraints, alignment,
 * distribution and changes to a whole selection go through edit builders, which may return
 * nothing, and then nothing is dispatched. The other methods build a command straight from a node
 * id. Alignment, distribution, and hiding or locking a selection take the selection as a whole,
 * while the remaining selection methods act on its primary node alone.
 */
#include "DuzaziDurOred/Session/EditorSession.hpp"
#include "DuzaziDurOred/Session/EditorStateQueries.hpp"
#include "DuzaziDurOred/Session/EditorStateWrites.hpp"

#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DuzaziDurOred/Session/PropertyEdits.hpp"

#include <string>

namespace zentik {

void EditorSession::updateSelectedText(std::string_view text) {
    // A missing primary node is passed on as an empty optional, so textEdit decides what happens
    // without a selection.
    if (const std::optional<EditorEdit> edit =
            textEdit(state_->view.document, state_->focus.selection.primaryNodeId(), text)) {
        dispatch(edit->change);
    }
}

void EditorSession::updateText(const NodeID& id, std::string_view text) {
    if (const std::optional<EditorEdit> edit = textEdit(state_->view.document, id, text)) {
        dispatch(edit->change);
    }
}

void EditorSession::updateSelectedStyle(const StyleProperties& style) {
    // With several nodes selected, only the primary one is restyled.
    if (const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId()) {
        dispatch(UpdateStyleCommand(*primary, style));
    }
}

void EditorSession::replaceSelectedImageAsset(const AssetID& assetId) {
    // The lookup gives null unless the primary node is an image, so with a text node selected, or
    // nothing at all, no command is sent.
    if (const DesignNode* node =
            nodeOfType(state_->view.document, state_->focus.selection.primaryNodeId(), NodeType::image)) {
        dispatch(ReplaceImageAssetCommand(node->id, assetId));
    }
}

void EditorSession::updateSelectedImageContentMode(ImageContentMode contentMode) {
    if (const DesignNode* node =
            nodeOfType(state_->view.document, state_->focus.selection.primaryNodeId(), NodeType::image)) {
        dispatch(UpdateImageContentModeCommand(node->id, contentMode));
    }
}

void EditorSession::updateSelectedImageTransform(const ImageTransform& transform) {
    if (const DesignNode* node =
            nodeOfType(state_->view.document, state_->focus.selection.primaryNodeId(), NodeType::image)) {
        updateImageTransform(node->id, transform);
    }
}

// Makes no type check of its own. updateSelectedImageTransform checks for an image before it comes
// here; other callers pass an id they have chosen themselves.
void EditorSession::updateImageTransform(const NodeID& id, const ImageTransform& transform) {
    dispatch(UpdateImageCropCommand(id, transform));
}

void EditorSession::updateSelectedLayout(const LayoutProperties& layout) {
    if (const std::optional<NodeID> primary = state_->focus.selection.primaryNodeId()) {
        dispatch(UpdateLayoutCommand(*primary, layout));
    }
}

void EditorSession::updateSelectedConstraints(HorizontalConstraint horizontal, VerticalConstraint vertical) {
    // The builder reads the resolved layout next to the document, so the two must belong together
    // when this is called.
    if (const std::optional<EditorEdit> edit =
            constraintsEdit(state_->view.document, *state_->view.resolvedLayout,
                            state_->focus.selection.primaryNodeId(), horizontal, vertical)) {
        dispatch(edit->change);
    }
}

void EditorSession::alignSelection(AlignEdge edge) {
    // The builder gets the selection and the edge but no document, so it cannot look at the nodes'
    // positions; that is left to the dispatched change.
    if (const std::optional<EditorEdit> edit = alignEdit(state_->focus.selection, edge)) {
        dispatch(edit->change);
    }
}

void EditorSession::distributeSelection(DistributeAxis axis) {
    if (const std::optional<EditorEdit> edit = distributeEdit(state_->focus.selection, axis)) {
        dispatch(edit->change);
    }
}

void EditorSession::setNodeHidden(const NodeID& id, bool isHidden) {
    dispatch(SetNodeHiddenCommand(id, isHidden));
}

void EditorSession::setNodeLocked(const NodeID& id, bool isLocked) {
    dispatch(SetNodeLockedCommand(id, isLocked));
}

void EditorSession::setSelectionHidden(bool isHidden) {
    // The whole selection goes into one edit and is dispatched once, rather than node by node.
    if (const std::optional<EditorEdit> edit =
            selectionHiddenEdit(state_->view.document, state_->focus.selection, isHidden)) {
        dispatch(edit->change);
    }
}

void EditorSession::setSelectionLocked(bool isLocked) {
    // No filter for locked nodes is applied here, as unlocking has to reach them.
    if (const std::optional<EditorEdit> edit =
            selectionLockedEdit(state_->view.document, state_->focus.selection, isLocked)) {
        dispatch(edit->change);
    }
}

} // namespace zentik
