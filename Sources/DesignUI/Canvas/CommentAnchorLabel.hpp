#pragma once

#include "DesignDocument/Comments.hpp"

#include <string>

namespace zentik {

// The line that tells where a comment is pinned ("Point 10, -3 near hero"), with every coordinate written
// by anchorLabelNumber.
std::string anchorLabel(const CommentAnchor& anchor);

} // namespace zentik
