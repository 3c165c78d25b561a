#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"

#include <optional>

// Copies of nodes made next to their sources, then selected.

namespace zentik {

class DocumentChanges;
class ObservedEditorState;

// The copy is selected.
using DuplicationWriter = EditorStateWriter<EditorStatePart::focus>;

// EditorSession's operations of the same names. duplicateSelection selects several copies through select,
// which takes the whole observed state.
std::optional<NodeID> duplicateNode(DuplicationWriter state, DocumentChanges& changes, const NodeID& id,
                                    Point offset);
void duplicateSelection(ObservedEditorState& state, DocumentChanges& changes);

} // namespace zentik
