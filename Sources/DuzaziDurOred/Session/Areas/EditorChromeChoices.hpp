#pragma once

#include "DuzaziDurOred/Session/Road/EditorStateWriter.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

// The window around the canvas: the tool, workspace mode, theme, panels, the project and work tabs and the
// focused area. The queries over the panels are in Rules/ChromePanelQueries.

namespace zentik {

using ChromeWriter = EditorStateWriter<EditorStatePart::chrome>;
// Choosing the comment tool opens the review tab; any other tool lets go of the selected comment.
using ToolSwitchWriter = EditorStateWriter<EditorStatePart::focus, EditorStatePart::chrome>;
// The animate mode follows the active page on the timeline; leaving it stops the preview.
using WorkspaceSwitchWriter = EditorStateWriter<EditorStatePart::chrome, EditorStatePart::timeline>;

// EditorSession's operations of the same names.
void switchTool(ToolSwitchWriter state, EditorTool tool);
void switchWorkspace(WorkspaceSwitchWriter state, EditorWorkspaceMode mode);
void setThemePreference(ChromeWriter state, EditorThemePreference theme);
void togglePanel(ChromeWriter state, EditorChromePanel panel);
void setPanel(ChromeWriter state, EditorChromePanel panel, bool isCollapsed);
void setPanelWidth(ChromeWriter state, EditorChromePanel panel, double width);
void setResolvedPanelWidths(ChromeWriter state, double totalWidth, double leftWidth, double rightWidth);
void setPanelRatios(ChromeWriter state, double leftRatio, double rightRatio);
void setProjectPanelTab(ChromeWriter state, EditorProjectPanelTab tab);
void setWorkPanelTab(ChromeWriter state, EditorWorkPanelTab tab);
void focusWorkspaceArea(ChromeWriter state, EditorWorkspaceArea area);

} // namespace zentik
