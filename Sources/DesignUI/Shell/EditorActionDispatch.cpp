/*
 * Turns the commands of one editor window into calls on its session, players and export sheet.
 * Chrome buttons and menu items have separate action types and separate entry points, but undo and
 * redo share one path. For the menus it hands out a record that mixes a snapshot of the session's
 * flags with callables that act on the live session. A menu item calls back through that record,
 * the session changes, and the bridge then refreshes the menus.
 */
#include "DesignUI/Shell/EditorActionDispatch.hpp"

#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorCommandMenus.hpp"
#include "DesignUI/Shell/EditorExportFlow.hpp"
#include "DesignUI/Shell/EditorPlayers.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <utility>

namespace zentik {

// The session, bridge, players and export flow are kept as references, so they must outlive this
// object; only the paste callable is owned.
EditorActionDispatch::EditorActionDispatch(EditorSession& session, SessionBridge& bridge,
                                           EditorPlayers& players, EditorExportFlow& exportFlow,
                                           std::function<void()> paste)
    : session_(session), bridge_(bridge), players_(players), exportFlow_(exportFlow),
      paste_(std::move(paste)) {}

// The switch has no default, so a compiler can warn when a new action is left without a case.
void EditorActionDispatch::performChromeAction(EditorChromeAction action) {
    switch (action) {
    case EditorChromeAction::undo:
        // Undo can fail by throwing. The wrapper ends the failure here, under the given label, so
        // that it does not pass into Qt's event handling, which does not support exceptions from
        // handlers.
        runDroppingError("Undo", [this] { session_.undo(); });
        return;
    case EditorChromeAction::redo:
        runDroppingError("Redo", [this] { session_.redo(); });
        return;
    case EditorChromeAction::previousPage:
        session_.focusPreviousPage();
        return;
    case EditorChromeAction::nextPage:
        session_.focusNextPage();
        return;
    case EditorChromeAction::preview:
        players_.startPrototypePreview();
        return;
    case EditorChromeAction::present:
        players_.startPresentation();
        return;
    case EditorChromeAction::exportPNG:
        exportFlow_.presentSheet(ZentikExportFormat::png);
        return;
    case EditorChromeAction::exportSVG:
        exportFlow_.presentSheet(ZentikExportFormat::svg);
        return;
    case EditorChromeAction::toggleLeftSidebar:
        session_.togglePanel(EditorChromePanel::leftSidebar);
        return;
    case EditorChromeAction::toggleInspector:
        session_.togglePanel(EditorChromePanel::inspector);
        return;
    }
}

void EditorActionDispatch::performEditorAction(EditorActionID action) {
    switch (action) {
    case EditorActionID::undo:
        // Forwarded to the chrome version, so the error label and handling stay the same for
        // button, menu item and shortcut.
        performChromeAction(EditorChromeAction::undo);
        return;
    case EditorActionID::redo:
        performChromeAction(EditorChromeAction::redo);
        return;
    case EditorActionID::deleteSelection:
        // Wrapped like undo and redo, because editing the document can fail.
        runDroppingError("Delete", [this] { session_.deleteSelection(); });
        return;
    case EditorActionID::showExamples:
        session_.showWelcomeGallery();
        return;
    case EditorActionID::preview:
        players_.startPrototypePreview();
        return;
    case EditorActionID::present:
        players_.startPresentation();
        return;
    case EditorActionID::previousPage:
        session_.focusPreviousPage();
        return;
    case EditorActionID::nextPage:
        session_.focusNextPage();
        return;
    case EditorActionID::toggleLeftSidebar:
        session_.togglePanel(EditorChromePanel::leftSidebar);
        return;
    case EditorActionID::toggleInspector:
        session_.togglePanel(EditorChromePanel::inspector);
        return;
    // The canvas stage zooms by its own controls; the window has nothing to do for these.
    case EditorActionID::zoomOut:
    case EditorActionID::zoomIn:
    case EditorActionID::zoomToFit:
    case EditorActionID::zoomToActualSize:
        return;
    }
}

// The flags are copied at the time of the call and go stale with the next session change, so ask
// for a new record instead of keeping one. The callables capture this object and must not be run
// after it is gone. Page navigation needs at least two pages: one page gives false, two give true.
EditorCommandActions EditorActionDispatch::editorCommandActions() {
    return EditorCommandActions{
        .activeTool = session_.activeTool(),
        .workspaceMode = session_.workspaceMode(),
        .themePreference = session_.themePreference(),
        .canUndo = session_.canUndo(),
        .canRedo = session_.canRedo(),
        .canDeleteSelection = session_.canDeleteSelection(),
        .canNavigatePages = session_.pageItems().size() > 1,
        .isLeftSidebarCollapsed = session_.isPanelCollapsed(EditorChromePanel::leftSidebar),
        .isInspectorCollapsed = session_.isPanelCollapsed(EditorChromePanel::inspector),
        .performAction = [this](EditorActionID action) { performEditorAction(action); },
        .selectTool = [this](EditorTool tool) { session_.switchTool(tool); },
        .switchWorkspace = [this](EditorWorkspaceMode mode) { session_.switchWorkspace(mode); },
        .setThemePreference =
            [this](EditorThemePreference preference) { session_.setThemePreference(preference); },
        .pasteFromClipboard = [this] { paste_(); },
    };
}

// The menus object makes the menu bar its QObject parent, so the bar deletes it and the returned
// reference is valid only as long as the bar lives.
EditorCommandMenus& EditorActionDispatch::attachCommandMenus(QMenuBar& menuBar) {
    auto* menus = new EditorCommandMenus(
        menuBar, [this]() -> std::optional<EditorCommandActions> { return editorCommandActions(); });
    // This list has to cover whatever the record's flags are read from; the page count, for
    // example, comes in through the document. A flag added to the record without its field here
    // would leave menu items enabled or disabled wrongly until some other listed field changes.
    bridge_.watch({EditorSessionField::activeTool, EditorSessionField::workspaceMode,
                   EditorSessionField::themePreference, EditorSessionField::canUndo,
                   EditorSessionField::canRedo, EditorSessionField::document, EditorSessionField::selection,
                   EditorSessionField::activePageId, EditorSessionField::collapsedPanels},
                  menus, [menus] { menus->refresh(); });
    return *menus;
}

} // namespace zentik
