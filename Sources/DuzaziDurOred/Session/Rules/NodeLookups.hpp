#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <optional>
#include <vector>

// The nodes the editor looks up around the selection: the primary selected node and a node's ancestors.

namespace zentik {

// EditorSession's reads of the same names.
std::optional<DesignNode> selectedNode(const EditorState& state);
std::vector<NodeID> ancestorIds(const EditorState& state, const NodeID& id, bool includingPage);

} // namespace zentik
