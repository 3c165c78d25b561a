#pragma once

#include "DesignCommands/AlignmentCommands.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"

#include <string_view>

// Edits of the properties of the selected or a given node: text, style, image, layout, constraints, alignment
// and the hidden and locked flags.

namespace zentik {

struct EditorState;

// EditorSession's operations of the same names. Each changes the document alone, so it reads the state and
// writes none of it; canBatchEditSelection (Rules/LayerEditPermissions) tells whether the selection takes
// one.
void updateSelectedText(const EditorState& state, EditRoad changes, std::string_view text);
void updateText(const EditorState& state, EditRoad changes, const NodeID& id, std::string_view text);
void updateSelectedStyle(const EditorState& state, EditRoad changes, const StyleProperties& style);
void replaceSelectedImageAsset(const EditorState& state, EditRoad changes, const AssetID& assetId);
void updateSelectedImageContentMode(const EditorState& state, EditRoad changes, ImageContentMode contentMode);
void updateSelectedImageTransform(const EditorState& state, EditRoad changes,
                                  const ImageTransform& transform);
void updateImageTransform(EditRoad changes, const NodeID& id, const ImageTransform& transform);
void updateSelectedLayout(const EditorState& state, EditRoad changes, const LayoutProperties& layout);
void updateSelectedConstraints(const EditorState& state, EditRoad changes, HorizontalConstraint horizontal,
                               VerticalConstraint vertical);
void alignSelection(const EditorState& state, EditRoad changes, AlignEdge edge);
void distributeSelection(const EditorState& state, EditRoad changes, DistributeAxis axis);
void setNodeHidden(EditRoad changes, const NodeID& id, bool isHidden);
void setNodeLocked(EditRoad changes, const NodeID& id, bool isLocked);
void setSelectionHidden(const EditorState& state, EditRoad changes, bool isHidden);
void setSelectionLocked(const EditorState& state, EditRoad changes, bool isLocked);

} // namespace zentik
