#pragma once

#include "DesignDocument/DesignDocument.hpp"

namespace zentik {

// Whether a node takes its own x and y: a floating node (absolute or overlay) always, an in-flow node only
// under an existing freeform parent. Rows and columns place their in-flow children, and an in-flow node whose
// parent is gone has nothing that would read its position.
bool takesOwnPosition(const DesignNode& node, const DesignDocument& document);

} // namespace zentik
