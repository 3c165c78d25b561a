#pragma once

#include "DuzaziDurOred/Session/State/EditorPanelLayout.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

// What the window's side panels are: collapsed or not, and how wide.

namespace zentik {

struct EditorState;

// EditorSession's queries of the same names.
bool isPanelCollapsed(const EditorState& state, EditorChromePanel panel);
double panelWidth(const EditorState& state, EditorChromePanel panel);
EditorResolvedPanelWidths resolvedPanelWidths(const EditorState& state, double totalWidth);

} // namespace zentik
