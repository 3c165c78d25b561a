#pragma once

#include "DuzaziDurOred/Session/State/EditorActions.hpp"
#include "DuzaziDurOred/Session/State/EditorTools.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <functional>

namespace zentik {

// What an editor window's menus read of the window: its state flags and the calls that act on it. Each
// window builds it from its session whenever the menus ask; the callables run on the main thread.
struct EditorCommandActions {
    EditorTool activeTool = EditorTool::select;
    EditorWorkspaceMode workspaceMode = EditorWorkspaceMode::design;
    EditorThemePreference themePreference = EditorThemePreference::system;
    bool canUndo = false;
    bool canRedo = false;
    bool canDeleteSelection = false;
    bool canNavigatePages = false;
    bool isLeftSidebarCollapsed = false;
    bool isInspectorCollapsed = false;
    std::function<void(EditorActionID)> performAction;
    std::function<void(EditorTool)> selectTool;
    std::function<void(EditorWorkspaceMode)> switchWorkspace;
    std::function<void(EditorThemePreference)> setThemePreference;
    std::function<void()> pasteFromClipboard;
};

} // namespace zentik
