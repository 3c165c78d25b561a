#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

#include <optional>

// Copies of nodes made next to their sources, then selected.

namespace zentik {

// The copy is selected.
using DuplicationWriter = EditorStateWriter<EditorStatePart::focus>;

// The copies are selected, with the timeline following the selection.
using SelectionDuplicationWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
std::optional<NodeID> duplicateNode(DuplicationWriter state, EditRoad changes, const NodeID& id,
                                    Point offset);
void duplicateSelection(SelectionDuplicationWriter state, EditRoad changes);

} // namespace zentik
