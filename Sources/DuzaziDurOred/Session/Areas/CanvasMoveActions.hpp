#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"

#include <vector>

// Finished drags on the canvas committed to the document: moves and resizes.

namespace zentik {

struct EditorState;

// EditorSession's operations of the same names. They write the document alone, through the road.
void moveNodeOnCanvas(const EditorState& state, EditRoad changes, const NodeID& id, Point from, Point to);
void moveNodesOnCanvas(const EditorState& state, EditRoad changes, const std::vector<NodeID>& ids, Point from,
                       Point to);
void resizeNodeOnCanvas(const EditorState& state, EditRoad changes, const NodeID& id, ResizeHandle handle,
                        Point from, Point to);
void resizeNodeOnCanvas(const EditorState& state, EditRoad changes, const NodeID& id, ResizeHandle handle,
                        const Rect& frame);

} // namespace zentik
