#pragma once

#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <string_view>

// Edits of the properties of the selected or a given node: text, style, image, layout, constraints, alignment
// and the hidden and locked flags.

namespace zentik {

class DocumentChanges;

// EditorSession's permission of the same name.
bool canBatchEditSelection(const EditorState& state);

// EditorSession's operations of the same names.
void updateSelectedText(ObservedEditorState& state, DocumentChanges& changes, std::string_view text);
void updateText(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id,
                std::string_view text);
void updateSelectedStyle(ObservedEditorState& state, DocumentChanges& changes, const StyleProperties& style);
void replaceSelectedImageAsset(ObservedEditorState& state, DocumentChanges& changes, const AssetID& assetId);
void updateSelectedImageContentMode(ObservedEditorState& state, DocumentChanges& changes,
                                    ImageContentMode contentMode);
void updateSelectedImageTransform(ObservedEditorState& state, DocumentChanges& changes,
                                  const ImageTransform& transform);
void updateImageTransform(DocumentChanges& changes, const NodeID& id, const ImageTransform& transform);
void updateSelectedLayout(ObservedEditorState& state, DocumentChanges& changes,
                          const LayoutProperties& layout);
void updateSelectedConstraints(ObservedEditorState& state, DocumentChanges& changes,
                               HorizontalConstraint horizontal, VerticalConstraint vertical);
void alignSelection(ObservedEditorState& state, DocumentChanges& changes, AlignEdge edge);
void distributeSelection(ObservedEditorState& state, DocumentChanges& changes, DistributeAxis axis);
void setNodeHidden(DocumentChanges& changes, const NodeID& id, bool isHidden);
void setNodeLocked(DocumentChanges& changes, const NodeID& id, bool isLocked);
void setSelectionHidden(ObservedEditorState& state, DocumentChanges& changes, bool isHidden);
void setSelectionLocked(ObservedEditorState& state, DocumentChanges& changes, bool isLocked);

} // namespace zentik
