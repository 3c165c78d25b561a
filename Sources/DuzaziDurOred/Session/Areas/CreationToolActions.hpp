#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DuzaziDurOred/Session/State/EditorStateWriter.hpp"

#include <optional>
#include <string_view>

// What the active tool makes of a gesture on the canvas: a node or an image placeholder; the comment tool's
// comment is created where Rules/CreationToolQueries pins it.

namespace zentik {

class DocumentChanges;
class ObservedEditorState;

// The body of the comment the comment tool creates.
inline constexpr std::string_view creationCommentBody = "New comment";

// EditorSession::performActiveTool for every tool but the comment tool, whose comment the caller creates at
// commentToolAnchor. It writes the focus and, through switchTool, the chrome; it takes the whole state while
// switchTool does.
std::optional<NodeID> performActiveTool(ObservedEditorState& state, DocumentChanges& changes, Point from,
                                        Point to, CanvasModifierKeys modifiers);

} // namespace zentik
