/*
 * Turns property changes on the selected or a given node into changes dispatched through EditRoad.
 * Text, constraints, alignment and the selection's flags come from rules that may return no edit;
 * image edits of the selection first look up an image node; the others build their command
 * directly. A lookup or rule that gives nothing ends the call without a dispatch.
 */
#include "DuzaziDurOred/Session/Areas/PropertyActions.hpp"

#include "DesignCommands/ImageCommands.hpp"
#include "DesignCommands/LayoutOrderingCommands.hpp"
#include "DesignCommands/NodePropertyCommands.hpp"
#include "DuzaziDurOred/Session/Rules/PropertyEdits.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <string>

namespace zentik {

void updateSelectedText(const EditorState& state, EditRoad changes, std::string_view text) {
    // The primary id is handed on as an optional, so the case of no selection is left to textEdit,
    // which also serves updateText with a given id.
    if (const std::optional<EditorEdit> edit =
            textEdit(state.view.document, state.focus.selection.primaryNodeId(), text)) {
        changes.dispatch(edit->change);
    }
}

void updateText(const EditorState& state, EditRoad changes, const NodeID& id, std::string_view text) {
    if (const std::optional<EditorEdit> edit = textEdit(state.view.document, id, text)) {
        changes.dispatch(edit->change);
    }
}

void updateSelectedStyle(const EditorState& state, EditRoad changes, const StyleProperties& style) {
    if (const std::optional<NodeID> primary = state.focus.selection.primaryNodeId()) {
        // The command names the primary node alone, even when several nodes are selected.
        changes.dispatch(UpdateStyleCommand(*primary, style));
    }
}

void replaceSelectedImageAsset(const EditorState& state, EditRoad changes, const AssetID& assetId) {
    // Null when no image node matches the primary id, and then nothing is dispatched. The node's
    // id is read while the command is built, before dispatch runs.
    if (const DesignNode* node =
            nodeOfType(state.view.document, state.focus.selection.primaryNodeId(), NodeType::image)) {
        changes.dispatch(ReplaceImageAssetCommand(node->id, assetId));
    }
}

void updateSelectedImageContentMode(const EditorState& state, EditRoad changes,
                                    ImageContentMode contentMode) {
    if (const DesignNode* node =
            nodeOfType(state.view.document, state.focus.selection.primaryNodeId(), NodeType::image)) {
        changes.dispatch(UpdateImageContentModeCommand(node->id, contentMode));
    }
}

void updateSelectedImageTransform(const EditorState& state, EditRoad changes,
                                  const ImageTransform& transform) {
    if (const DesignNode* node =
            nodeOfType(state.view.document, state.focus.selection.primaryNodeId(), NodeType::image)) {
        updateImageTransform(changes, node->id, transform);
    }
}

// Takes no state and looks up no node: the caller chooses the id. updateSelectedImageTransform
// comes here after its own check that the primary node is an image.
void updateImageTransform(EditRoad changes, const NodeID& id, const ImageTransform& transform) {
    changes.dispatch(UpdateImageCropCommand(id, transform));
}

void updateSelectedLayout(const EditorState& state, EditRoad changes, const LayoutProperties& layout) {
    if (const std::optional<NodeID> primary = state.focus.selection.primaryNodeId()) {
        changes.dispatch(UpdateLayoutCommand(*primary, layout));
    }
}

void updateSelectedConstraints(const EditorState& state, EditRoad changes, HorizontalConstraint horizontal,
                               VerticalConstraint vertical) {
    // The rule needs the resolved layout beside the document, so a layout has to be present when
    // this is called.
    if (const std::optional<EditorEdit> edit =
            constraintsEdit(state.view.document, *state.view.resolvedLayout,
                            state.focus.selection.primaryNodeId(), horizontal, vertical)) {
        changes.dispatch(edit->change);
    }
}

void alignSelection(const EditorState& state, EditRoad changes, AlignEdge edge) {
    // The edit is made from the selection and the edge; neither the document nor the layout is
    // consulted here.
    if (const std::optional<EditorEdit> edit = alignEdit(state.focus.selection, edge)) {
        changes.dispatch(edit->change);
    }
}

void distributeSelection(const EditorState& state, EditRoad changes, DistributeAxis axis) {
    if (const std::optional<EditorEdit> edit = distributeEdit(state.focus.selection, axis)) {
        changes.dispatch(edit->change);
    }
}

void setNodeHidden(EditRoad changes, const NodeID& id, bool isHidden) {
    // The flag is not compared with its current value here, so setting the same value twice
    // dispatches twice.
    changes.dispatch(SetNodeHiddenCommand(id, isHidden));
}

void setNodeLocked(EditRoad changes, const NodeID& id, bool isLocked) {
    changes.dispatch(SetNodeLockedCommand(id, isLocked));
}

void setSelectionHidden(const EditorState& state, EditRoad changes, bool isHidden) {
    // One edit covers the whole selection, so there is a single dispatch, not one for each node.
    if (const std::optional<EditorEdit> edit =
            selectionHiddenEdit(state.view.document, state.focus.selection, isHidden)) {
        changes.dispatch(edit->change);
    }
}

void setSelectionLocked(const EditorState& state, EditRoad changes, bool isLocked) {
    if (const std::optional<EditorEdit> edit =
            selectionLockedEdit(state.view.document, state.focus.selection, isLocked)) {
        changes.dispatch(edit->change);
    }
}

} // namespace zentik
