#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>
#include <vector>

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

// A move's delta after snapping, and the guides of the lines it snapped to.
struct SnappedMove {
    Point delta;
    std::vector<SnapGuide> guides;

    friend bool operator==(const SnappedMove&, const SnappedMove&) = default;
};

// The delta corrected so the moved frame snaps to the nodes outside the node's own subtree, whose lines move
// with it. Only a node that snaps at all (shouldSnapMove) with a laid-out frame is corrected; a snapping
// error keeps the delta, without guides. A commit and a preview take this first, then boundedMoveDelta. A
// preview step passes the line index of `layout` it keeps for the gesture (see SnapEngine).
SnappedMove snappedMoveDelta(const NodeID& id, Point delta, const DesignDocument& document,
                             const ResolvedLayout& layout, const LayoutLineIndex* lines = nullptr);

// No side of a resized node goes below this while the handle moves, nor when it is committed.
inline constexpr Size canvasResizeMinimumSize{8, 8};

// Whole points, halves away from zero; each side at least 1.
Rect roundedResizeFrame(const Rect& frame);

// A resized frame snapped to the other nodes (the node itself excluded, each side at least the minimum),
// then rounded, with the snap's guides; a snapping error rounds the frame as given, without guides.
SnapResult snappedResizeFrame(const NodeID& id, const Rect& frame, ResizeHandle handle,
                              const DesignDocument& document, const ResolvedLayout& layout);

// A creation gesture that moved less than this, in canvas points, on both axes is a click.
inline constexpr double creationClickThreshold = 4;
// A dragged creation rectangle is at least this long per side.
inline constexpr double creationSmallestDraggedSide = 8;

// The rectangle a creation gesture from the press to the current point spans: none for a click; else each
// side at least the smallest dragged side, square with Shift (the larger side), centred on the press and
// doubled with Option, otherwise from the smaller coordinates of the two points.
std::optional<Rect> creationGestureRect(Point press, Point current, CanvasModifierKeys modifiers);

// A drawn rectangle snapped as a move against every node; the rectangle itself without guides when snapping
// fails.
SnapResult snappedCreationRect(const Rect& rect, const DesignDocument& document,
                               const ResolvedLayout& layout);

} // namespace zentik
