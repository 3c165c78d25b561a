#pragma once

#include "DesignAI/NodePayloads.hpp"
#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"

namespace zentik {

// Places the node directly after `afterId`: a reorder within a shared parent, else a reparent to the place
// after the sibling. Throws AIPatchError::targetNotFound for a missing node, a missing sibling, or a sibling
// that no existing parent lists.
AnyEditorCommand moveAfterCommand(const MoveAfterPayload& payload, const DesignDocument& document);

// Moves the node under `targetParentId`, at the payload's index or, without one, to the end of the new
// parent's children. Throws AIPatchError::targetNotFound for a missing target parent.
AnyEditorCommand reparentNodeCommand(const ReparentNodePayload& payload, const DesignDocument& document);

} // namespace zentik
