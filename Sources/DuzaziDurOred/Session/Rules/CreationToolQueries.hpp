#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"

#include <map>
#include <optional>

// What the creation tools create with, the tool a one-shot tool gives way to, and where the comment tool
// pins its comment: queries over the editor's state.

namespace zentik {

struct EditorChrome;
struct EditorState;

// EditorSession's operation of the same name.
const std::map<EditorTool, EditorCreationOptions>& defaultCreationOptionsByTool();
// The tool's stored options, else its default, else the rectangle's.
const EditorCreationOptions& creationOptions(const EditorChrome& chrome, EditorTool tool);
// The tool a one-shot creation tool gives way to: the last persistent tool when the mode offers it, else
// select; none for any other tool.
std::optional<EditorTool> toolAfterOneShotCreation(const EditorChrome& chrome, EditorTool tool);

// Where the comment tool's gesture pins its comment; none for another tool, a point that is not finite or
// points so far apart that their region cannot be written.
std::optional<CommentAnchor> commentToolAnchor(const EditorState& state, Point from, Point to);

} // namespace zentik
