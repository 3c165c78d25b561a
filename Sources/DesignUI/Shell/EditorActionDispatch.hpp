#pragma once

#include "DesignUI/Controls/EditorChromeAction.hpp"
#include "DesignUI/Shell/EditorCommandActions.hpp"

#include <functional>

class QMenuBar;

namespace zentik {

class EditorCommandMenus;
class EditorExportFlow;
class EditorPlayers;
class EditorSession;
class SessionBridge;

// Where every title-bar command, menu item and shortcut of a window ends: each action becomes its call on
// the session, the players or the export, or the paste.
class EditorActionDispatch {
  public:
    EditorActionDispatch(EditorSession& session, SessionBridge& bridge, EditorPlayers& players,
                         EditorExportFlow& exportFlow, std::function<void()> paste);

    void performChromeAction(EditorChromeAction action);
    void performEditorAction(EditorActionID action);
    // What the window's menus read and call, built from the session as it is now.
    EditorCommandActions editorCommandActions();
    // Puts the Edit and "Editor" menus into the menu bar; they act on this dispatch and refresh their
    // enabled states whenever the session changes a field the record reads.
    EditorCommandMenus& attachCommandMenus(QMenuBar& menuBar);

  private:
    EditorSession& session_;
    SessionBridge& bridge_;
    EditorPlayers& players_;
    EditorExportFlow& exportFlow_;
    std::function<void()> paste_;
};

} // namespace zentik
