#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DuzaziDurOred/Session/State/EditorViewRecords.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The component definitions as the editor lists and names them, and the instance the selection is part of:
// queries over the editor's state.

namespace zentik {

struct EditorState;

// EditorSession's operations of the same names.
std::vector<EditorComponentSummary> componentSummaries(const EditorState& state);
std::optional<std::string> selectedComponentDefinitionId(const EditorState& state);
std::optional<std::string> selectedComponentInstanceId(const EditorState& state);

// The base when no definition has it, else the first free of base-2, base-3, ...
CanonicalText uniqueComponentDefinitionID(const EditorState& state, std::string_view base);
// definition-instance when no node of the document carries that instance marker, else the first free of
// definition-instance-2, -3, ...
std::string uniqueComponentInstanceID(const EditorState& state, std::string_view definitionId);
// The node and its subtree as the document holds them, in pre-order, the root's parent cleared.
std::vector<DesignNode> componentSubtree(const EditorState& state, const NodeID& rootId);

} // namespace zentik
