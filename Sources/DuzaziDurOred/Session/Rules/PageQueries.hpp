#pragma once

#include "DesignFoundation/Identifiers.hpp"

#include <cstdint>
#include <optional>

// Which listed page a node lies on, and the page some steps from the active one: queries over the editor's
// state.

namespace zentik {

struct EditorState;

// The listed page above the node: the node itself when it is listed as a page. None for an id that
// names no node, a chain that meets no listed page or a missing parent, and a parent cycle (no walk
// takes more steps than the document has nodes).
std::optional<NodeID> containingPageId(const EditorState& state, const NodeID& id);
// Whether the node's listed page is the active one.
bool liesOnActivePage(const EditorState& state, const NodeID& id);
// The page `offset` places from the active one (the first when none is listed), clamped at the ends; none
// without pages.
std::optional<NodeID> pageAtOffset(const EditorState& state, std::int64_t offset);

} // namespace zentik
