#pragma once

#include "DesignAI/LayoutPatch.hpp"
#include "DesignAI/StylePatch.hpp"
#include "DesignDocument/DesignNode.hpp"
#include "DesignFoundation/Identifiers.hpp"

#include <string>

namespace zentik {

// Checks a layout patch aimed at `targetId`; throws AIPatchError::invalidLayout naming the first rule broken.
void validate(const LayoutPatch& patch, const NodeID& targetId);
// Checks a style patch aimed at `targetId`; throws AIPatchError::invalidStyle naming the first rule broken.
// An empty style patch passes.
void validate(const StylePatch& patch, const NodeID& targetId);

// Checks the style, layout and image crop a created node would store, every value being new; throws
// AIPatchError::invalidStyle or invalidLayout with the node's id, as an update of the same values would, and
// AIPatchError::invalidPayload with the operation's name `op` for a crop the crop command would refuse.
void validateCreated(const DesignNode& node, const std::string& op);

} // namespace zentik
