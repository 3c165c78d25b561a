#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <vector>

// Finished drags on the canvas committed to the document: moves and resizes.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
void moveNodeOnCanvas(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id, Point from,
                      Point to);
void moveNodesOnCanvas(ObservedEditorState& state, DocumentChanges& changes, const std::vector<NodeID>& ids,
                       Point from, Point to);
void resizeNodeOnCanvas(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id,
                        ResizeHandle handle, Point from, Point to);
void resizeNodeOnCanvas(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id,
                        ResizeHandle handle, const Rect& frame);

} // namespace zentik
