#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

// The prototype links the editor sets and deletes on the selected node, in the active flow.

namespace zentik {

class DocumentChanges;

// EditorSession's operations of the same names.
std::optional<EditorPrototypeConnectionSummary> setPrototypeLinkForSelection(ObservedEditorState& state,
                                                                             DocumentChanges& changes,
                                                                             const NodeID& targetPageId,
                                                                             PrototypeTransition transition);
void deletePrototypeLinkForSelection(ObservedEditorState& state, DocumentChanges& changes);

// The active flow as an edit starts from it: a missing starting page becomes the document's first page.
PrototypeFlow mutableActivePrototypeFlow(const EditorState& state);
// The base itself when no link of any flow has that id, else the first free of base-2, base-3, ...
PrototypeConnectionID uniquePrototypeConnectionID(const EditorState& state, std::string_view base);
// One past the flow's largest order, 0 without links; the largest representable order stays as it is.
std::int64_t nextPrototypeConnectionOrder(const PrototypeFlow& flow);
// Puts the flow in place of the store's first flow with its id, or at the end, and makes it active.
void replaceActivePrototypeFlow(PrototypeStore& store, PrototypeFlow flow);

} // namespace zentik
