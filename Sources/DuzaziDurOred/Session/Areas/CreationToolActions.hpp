#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DuzaziDurOred/Session/Road/EditRoad.hpp"
#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"

#include <optional>
#include <string_view>

// What the active tool makes of a gesture on the canvas: a node or an image placeholder; the comment tool's
// comment is created where Rules/CreationToolQueries pins it.

namespace zentik {

// The body of the comment the comment tool creates.
inline constexpr std::string_view creationCommentBody = "New comment";

// The created node is selected, and a one-shot tool gives way to the next.
using CreationToolWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::chrome>;
// EditorSession::performActiveTool for every tool but the comment tool, whose comment the caller creates at
// commentToolAnchor.
std::optional<NodeID> performActiveTool(CreationToolWriter state, EditRoad changes, Point from, Point to,
                                        CanvasModifierKeys modifiers);

} // namespace zentik
