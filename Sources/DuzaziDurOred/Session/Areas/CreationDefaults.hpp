#pragma once

#include "DuzaziDurOred/Session/State/EditorCreationOptions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

#include <map>
#include <optional>

// What the creation tools create with: each tool's options, its named default, and whether a one-shot tool
// stays active after use.

namespace zentik {

// EditorSession's operations of the same names.
const std::map<EditorTool, EditorCreationOptions>& defaultCreationOptionsByTool();
void setCreationOptions(ObservedEditorState& state, EditorCreationOptions options, EditorTool tool);
void setStickyCreation(ObservedEditorState& state, bool isSticky, EditorTool tool);

// The tool's stored options, else its default, else the rectangle's.
const EditorCreationOptions& creationOptions(const EditorChrome& chrome, EditorTool tool);
// The tool a one-shot creation tool gives way to: the last persistent tool when the mode offers it, else
// select; none for any other tool.
std::optional<EditorTool> toolAfterOneShotCreation(const EditorChrome& chrome, EditorTool tool);

} // namespace zentik
