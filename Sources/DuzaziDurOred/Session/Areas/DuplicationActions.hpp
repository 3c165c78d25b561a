#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"

#include <optional>

// Copies of nodes made next to their sources, then selected.

namespace zentik {

class DocumentChanges;

// The copy is selected.
using DuplicationWriter = EditorStateWriter<EditorStatePart::focus>;

// The copies are selected, with the timeline following the selection.
using SelectionDuplicationWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
std::optional<NodeID> duplicateNode(DuplicationWriter state, DocumentChanges& changes, const NodeID& id,
                                    Point offset);
void duplicateSelection(SelectionDuplicationWriter state, DocumentChanges& changes);

} // namespace zentik
