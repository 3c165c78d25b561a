#pragma once

#include "DesignDocument/Comments.hpp"

#include <string>

namespace zentik {

// Where a comment of the review list is pinned, in one line: "Node <id>", "Point <x>, <y>", "Rect <x>, <y>"
// (a rectangle by its origin, never its size), with " near <id>" or " near missing <id>" for the node a
// point or rectangle sits on, and "Missing <id>" for a node anchor whose node is gone.
std::string commentAnchorLabel(const CommentAnchor& anchor);

} // namespace zentik
