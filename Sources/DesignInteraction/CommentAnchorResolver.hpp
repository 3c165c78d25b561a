#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignLayout/ResolvedLayout.hpp"

#include <optional>

namespace zentik {

// Where a press of the comment tool would catch a node: its global frame, or for a text node the estimated
// extent of its glyphs from the frame's top-left corner, grown by 8 points on every side.
Rect commentHitBox(const DesignNode& node, const Rect& globalFrame);

// Turns a comment gesture into the anchor of a new comment, attached to the node under or near the press.
// Never fails: missing nodes and layout entries only remove candidates.
struct CommentAnchorResolver {
    // How far from a node's hit box a press may land and still attach to it, in canvas points.
    double nearbyThreshold;

    // A click (under 8 points of travel on both axes) pins to the press point; a drag pins to the region it
    // spans, at least 8 x 8. The node is chosen from the press point alone.
    CommentAnchor anchor(Point from, Point to, const DesignDocument& document,
                         const ResolvedLayout& layout) const;

    // Among the visible laid-out nodes of every page (pages and full-page background frames excepted): one
    // whose hit box holds the point before one that does not, then the nearer, then the deeper, then the
    // later in the walk. Nodes farther than the threshold and nodes without area never attach.
    std::optional<NodeID> targetNodeId(Point point, const DesignDocument& document,
                                       const ResolvedLayout& layout) const;
};

} // namespace zentik
