#pragma once

#include "DuzaziDurOred/Session/State/ObservedEditorState.hpp"

// The window around the canvas: the tool, workspace mode, theme, panels, the project and work tabs and the
// focused area.

namespace zentik {

// EditorSession's operations of the same names.
void switchTool(ObservedEditorState& state, EditorTool tool);
void switchWorkspace(ObservedEditorState& state, EditorWorkspaceMode mode);
void setThemePreference(ObservedEditorState& state, EditorThemePreference theme);
void togglePanel(ObservedEditorState& state, EditorChromePanel panel);
void setPanel(ObservedEditorState& state, EditorChromePanel panel, bool isCollapsed);
bool isPanelCollapsed(const EditorState& state, EditorChromePanel panel);
double panelWidth(const EditorState& state, EditorChromePanel panel);
void setPanelWidth(ObservedEditorState& state, EditorChromePanel panel, double width);
EditorResolvedPanelWidths resolvedPanelWidths(const EditorState& state, double totalWidth);
void setResolvedPanelWidths(ObservedEditorState& state, double totalWidth, double leftWidth,
                            double rightWidth);
void setPanelRatios(ObservedEditorState& state, double leftRatio, double rightRatio);
void setProjectPanelTab(ObservedEditorState& state, EditorProjectPanelTab tab);
void setWorkPanelTab(ObservedEditorState& state, EditorWorkPanelTab tab);
void focusWorkspaceArea(ObservedEditorState& state, EditorWorkspaceArea area);

} // namespace zentik
