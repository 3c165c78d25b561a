#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <optional>

// The prototype links the editor sets and deletes on the selected node, in the active flow.

namespace zentik {

// The links live in the prototype store beside the document.
using PrototypeLinkWriter = EditorStateWriter<EditorStatePart::stores>;

// EditorSession's operations of the same names.
std::optional<EditorPrototypeConnectionSummary> setPrototypeLinkForSelection(PrototypeLinkWriter state,
                                                                             EditRoad changes,
                                                                             const NodeID& targetPageId,
                                                                             PrototypeTransition transition);
void deletePrototypeLinkForSelection(PrototypeLinkWriter state, EditRoad changes);

} // namespace zentik
