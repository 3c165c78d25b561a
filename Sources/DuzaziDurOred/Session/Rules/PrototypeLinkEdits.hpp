#pragma once

#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"

#include <cstdint>
#include <string_view>

// The pieces an edit of the prototype links is made of: the active flow it starts from, a free link id, the
// next link's order, and the store with the edited flow put back.

namespace zentik {

// The active flow as an edit starts from it: a missing starting page becomes the document's first page.
PrototypeFlow mutableActivePrototypeFlow(const EditorState& state);
// The base itself when no link of any flow has that id, else the first free of base-2, base-3, ...
PrototypeConnectionID uniquePrototypeConnectionID(const EditorState& state, std::string_view base);
// One past the flow's largest order, 0 without links; the largest representable order stays as it is.
std::int64_t nextPrototypeConnectionOrder(const PrototypeFlow& flow);
// Puts the flow in place of the store's first flow with its id, or at the end, and makes it active.
void replaceActivePrototypeFlow(PrototypeStore& store, PrototypeFlow flow);

} // namespace zentik
