#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorEdit.hpp"

#include <optional>
#include <vector>

namespace zentik {

// A finished drag of the nodes from `from` to `to`. One node first asks the drop negotiator what the drop
// means, else moves by position, snapped and kept inside a freeform parent; several nodes move by position
// only, under "Move selection", the ones whose ancestor moves with them left to that ancestor. Missing, page
// or locked nodes, nodes placed by their row or column and moves under half a point make none (one such node
// stops a move of several). The drag's and the negotiator's errors pass; snapping errors are dropped.
std::optional<EditorEdit> canvasMoveEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                         const std::vector<NodeID>& ids, Point from, Point to);

// A drag of the handle by the pointer's travel, snapped to the other nodes and rounded to whole points
// (halves away from zero, sides at least 1); none for a travel or frame that is not finite.
std::optional<EditorEdit> canvasResizeEdit(const DesignDocument& document, const ResolvedLayout& layout,
                                           const NodeID& id, ResizeHandle handle, Point from, Point to);

// A frame the canvas already previewed, rounded as above and not snapped.
std::optional<EditorEdit> canvasResizeToFrameEdit(const DesignDocument& document,
                                                  const ResolvedLayout& layout, const NodeID& id,
                                                  ResizeHandle handle, const Rect& frame);

} // namespace zentik
