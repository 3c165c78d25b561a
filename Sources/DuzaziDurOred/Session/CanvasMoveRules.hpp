#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

namespace zentik {

// The rules a canvas move follows both in the canvas's live preview and when the session commits it.

// How near, in canvas points, an edge or centre line of a drawn, moved or resized frame must come to another
// node's line to snap to it.
inline constexpr double canvasSnapTolerance = 6;

// Whether a moved node snaps to the other nodes: exactly when it takes its own position (a floating node, or
// an in-flow child of an existing freeform parent); a node its row or column places has no position to snap.
bool shouldSnapMove(const DesignNode& node, const DesignDocument& document);

// The delta that keeps an in-flow child of a freeform parent inside the parent's global frame, per axis; a
// child larger than its parent ends at the parent's origin. Every other node (floating, under a row or
// column, without a parent or a laid-out frame) keeps the delta as given.
Point boundedMoveDelta(const NodeID& id, Point delta, const DesignDocument& document,
                       const ResolvedLayout& layout);

} // namespace zentik
