#pragma once

#include "DesignDocument/NodeType.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <cstddef>
#include <vector>

namespace zentik {

// The places of the inspector's sections, in their fixed order from the top.
enum class InspectorSlot { arrange, node, components, layout, appearance, image, prototype, animation };

// The sections shown for a selected node, in order: Arrange for two or more selected ids (counted whether or
// not they name nodes), Image for an image node, Prototype or Animation by the workspace mode; the others
// always. Each condition is independent of the others.
std::vector<InspectorSlot> shownInspectorSlots(std::size_t selectedIdCount, NodeType primaryType,
                                               EditorWorkspaceMode mode);

} // namespace zentik
