#pragma once

#include "DesignPrototype/PrototypeStore.hpp"
#include "DuzaziDurOred/Session/State/EditorState.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <optional>
#include <vector>

// What the prototype views read of the state: the active flow and its links leaving the active page, worked
// out at every read.

namespace zentik {

// EditorSession's summaries of the same names.
PrototypeFlow activePrototypeFlow(const EditorState& state);
std::vector<EditorPrototypeConnectionSummary> prototypeConnectionsForActivePage(const EditorState& state);
std::optional<EditorPrototypeConnectionSummary> selectedPrototypeConnectionSummary(const EditorState& state);
// None when the link's source or target page names no node.
std::optional<EditorPrototypeConnectionSummary>
prototypeConnectionSummary(const EditorState& state, const PrototypeConnection& connection);

} // namespace zentik
