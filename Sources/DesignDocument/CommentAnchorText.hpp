#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <functional>
#include <string>

namespace zentik {

// How review comments put an anchor in words, for agents and people alike. Numbers are written as
// whole-or-shortest texts ("10", "20.5").

// "x:<x> y:<y>"
std::string anchorPlaceText(const Point& point);
// "x:<x> y:<y> w:<width> h:<height>"
std::string anchorPlaceText(const Rect& rect);

// "point x:<x> y:<y>"
std::string anchorPointText(const Point& point);
// "rect x:<x> y:<y> w:<width> h:<height>"
std::string anchorRectText(const Rect& rect);

// "node <id>" for a node anchor.
std::string anchorNodeText(const NodeID& id);

// The whole anchor: "node a", "point x:1 y:2 over node a", "rect … over orphaned node a" and so on. A live
// node is named by `liveNodeText` (by default "node <id>"); orphaned ones always by their id.
std::string anchorText(const CommentAnchor& anchor,
                       const std::function<std::string(const NodeID&)>& liveNodeText = anchorNodeText);

} // namespace zentik
