#pragma once

#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"

#include <string_view>

// Edits of the properties of the selected or a given node: text, style, image, layout, constraints, alignment
// and the hidden and locked flags.

namespace zentik {

class DocumentChanges;
struct EditorState;

// EditorSession's operations of the same names. Each changes the document alone, so it reads the state and
// writes none of it; canBatchEditSelection (Rules/LayerEditPermissions) tells whether the selection takes
// one.
void updateSelectedText(const EditorState& state, DocumentChanges& changes, std::string_view text);
void updateText(const EditorState& state, DocumentChanges& changes, const NodeID& id, std::string_view text);
void updateSelectedStyle(const EditorState& state, DocumentChanges& changes, const StyleProperties& style);
void replaceSelectedImageAsset(const EditorState& state, DocumentChanges& changes, const AssetID& assetId);
void updateSelectedImageContentMode(const EditorState& state, DocumentChanges& changes,
                                    ImageContentMode contentMode);
void updateSelectedImageTransform(const EditorState& state, DocumentChanges& changes,
                                  const ImageTransform& transform);
void updateImageTransform(DocumentChanges& changes, const NodeID& id, const ImageTransform& transform);
void updateSelectedLayout(const EditorState& state, DocumentChanges& changes, const LayoutProperties& layout);
void updateSelectedConstraints(const EditorState& state, DocumentChanges& changes,
                               HorizontalConstraint horizontal, VerticalConstraint vertical);
void alignSelection(const EditorState& state, DocumentChanges& changes, AlignEdge edge);
void distributeSelection(const EditorState& state, DocumentChanges& changes, DistributeAxis axis);
void setNodeHidden(DocumentChanges& changes, const NodeID& id, bool isHidden);
void setNodeLocked(DocumentChanges& changes, const NodeID& id, bool isLocked);
void setSelectionHidden(const EditorState& state, DocumentChanges& changes, bool isHidden);
void setSelectionLocked(const EditorState& state, DocumentChanges& changes, bool isLocked);

} // namespace zentik
