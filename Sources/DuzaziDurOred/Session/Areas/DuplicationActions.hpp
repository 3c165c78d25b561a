#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <optional>

// Copies of nodes made next to their sources, then selected.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
std::optional<NodeID> duplicateNode(ObservedEditorState& state, DocumentChanges& changes, const NodeID& id,
                                    Point offset);
void duplicateSelection(ObservedEditorState& state, DocumentChanges& changes);

} // namespace zentik
