#pragma once

#include "DesignAI/LayoutPatch.hpp"
#include "DesignAI/StylePatch.hpp"
#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Identifiers.hpp"

namespace zentik {

// Checks a layout patch aimed at `targetId`; throws AIPatchError::invalidLayout naming the first rule broken.
void validate(const LayoutPatch& patch, const NodeID& targetId);
// Checks a style patch aimed at `targetId`; throws AIPatchError::invalidStyle naming the first rule broken.
// An empty style patch passes.
void validate(const StylePatch& patch, const NodeID& targetId);

// Checks the style and layout a created node would store, every value being new; throws
// AIPatchError::invalidStyle or invalidLayout with the node's id, as an update of the same values would.
void validateCreated(const DesignNode& node);

} // namespace zentik
