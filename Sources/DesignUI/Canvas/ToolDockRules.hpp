#pragma once

#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <array>
#include <string>
#include <vector>

namespace zentik {

// The tool dock's two groups, in the order they are shown: the tools that stay active, then the tools that
// create one node and give way.
inline constexpr std::array<EditorTool, 4> persistentDockTools{EditorTool::select, EditorTool::move,
                                                               EditorTool::comment, EditorTool::pan};
inline constexpr std::array<EditorTool, 4> creationDockTools{EditorTool::rect, EditorTool::ellipse,
                                                             EditorTool::text, EditorTool::image};

// The primary rows of `behavior` that the mode offers, in the order of `order`; tools of the order without
// such a row are skipped, so the non-primary container tool never shows.
std::vector<EditorToolDefinition> dockToolDefinitions(EditorWorkspaceMode mode,
                                                      const std::vector<EditorTool>& order,
                                                      EditorToolBehavior behavior);

// "Rectangle (R) - Create once - Figma Shape / Illustrator Rectangle": the title, the shortcut's key in upper
// case, the behaviour and the design reference.
std::string toolHelpText(const EditorToolDefinition& definition);
// "Image, Create once" or "Select, Mode".
std::string toolAccessibleName(const EditorToolDefinition& definition);
// The point size of the tool's symbol in its button.
double toolSymbolPointSize(EditorTool tool) noexcept;

} // namespace zentik
