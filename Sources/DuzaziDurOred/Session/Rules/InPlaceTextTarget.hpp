#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <optional>

// Which text node a canvas point opens for editing in place.

namespace zentik {

// EditorSession::editableTextNode.
std::optional<NodeID> editableTextNode(const EditorState& state, Point point);

} // namespace zentik
