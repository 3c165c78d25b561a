/*
 * Turns the window's commands into calls on the session, the players and the export sheet.
 * Title-bar actions and editor actions each have their own switch, and both meet in the same
 * session calls. Failures take two routes: undo, redo and delete run through runDroppingError,
 * while a player that can't start leaves its error text for a banner. The menus work from a record
 * of the session's state and callbacks, which is rebuilt whenever they ask for it.
 */
#include "DesignUI/Services/DroppedError.hpp"
#include "DesignUI/Shell/EditorCommandMenus.hpp"
#include "DesignUI/Shell/EditorRootView.hpp"

#include <QKeyEvent>

namespace zentik {

// Each case returns and there is no default, so a compiler that checks switches can point out a
// new enumerator left without a case. Undo and redo are wrapped because they may throw; the player
// starts catch Error themselves.
void EditorRootView::performChromeAction(EditorChromeAction action) {
    switch (action) {
    case EditorChromeAction::undo:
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
        startPrototypePreview();
        return;
    case EditorChromeAction::present:
        startPresentation();
        return;
    case EditorChromeAction::exportPNG:
        // Only opens the sheet with the format chosen; the export itself is the work of
        // exportCurrentDesign.
        presentExportSheet(ZentikExportFormat::png);
        return;
    case EditorChromeAction::exportSVG:
        presentExportSheet(ZentikExportFormat::svg);
        return;
    case EditorChromeAction::toggleLeftSidebar:
        session_.togglePanel(EditorChromePanel::leftSidebar);
        return;
    case EditorChromeAction::toggleInspector:
        session_.togglePanel(EditorChromePanel::inspector);
        return;
    }
}

// Undo and redo are passed to performChromeAction, so the error handling for them stands in one
// place. Delete has no title-bar action and is wrapped here.
void EditorRootView::performEditorAction(EditorActionID action) {
    switch (action) {
    case EditorActionID::undo:
        performChromeAction(EditorChromeAction::undo);
        return;
    case EditorActionID::redo:
        performChromeAction(EditorChromeAction::redo);
        return;
    case EditorActionID::deleteSelection:
        runDroppingError("Delete", [this] { session_.deleteSelection(); });
        return;
    case EditorActionID::showExamples:
        session_.showWelcomeGallery();
        return;
    case EditorActionID::preview:
        startPrototypePreview();
        return;
    case EditorActionID::present:
        startPresentation();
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

// The message is cleared only after the start has returned normally. If a first try throws, its
// text is stored; if a second one succeeds, that text goes away. Only Error and types derived from
// it are caught, so any other exception reaches the caller.
void EditorRootView::startPresentation() {
    try {
        session_.startPresentation();
        setPresentationErrorMessage(std::nullopt);
    } catch (const Error& error) {
        // Copied into a string because the text of what() belongs to the exception, which ends
        // with this block.
        setPresentationErrorMessage(std::string(error.what()));
    }
}

// Works as startPresentation does but writes a message of its own, so each player's failure has
// separate text.
void EditorRootView::startPrototypePreview() {
    try {
        session_.startPrototypePreview();
        setPrototypePreviewErrorMessage(std::nullopt);
    } catch (const Error& error) {
        setPrototypePreviewErrorMessage(std::string(error.what()));
    }
}

// The state fields are values read at this moment and don't follow the session; the callbacks act
// on the live session and capture this, so the record must not be used after the view is gone.
// Page navigation needs more than one page: with 1 item canNavigatePages is false, with 2 it is
// true.
EditorCommandActions EditorRootView::editorCommandActions() {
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
        .pasteFromClipboard = [this] { pasteFromClipboard(); },
    };
}

EditorCommandMenus& EditorRootView::attachCommandMenus(QMenuBar& menuBar) {
    // The menus get a function and not a finished record, so each call reads the session afresh.
    auto* menus = new EditorCommandMenus(
        menuBar, [this]() -> std::optional<EditorCommandActions> { return editorCommandActions(); });
    // These are the session fields behind the record's values. A new value in the record needs its
    // field listed here too, or the menus keep showing the old state until another watched field
    // changes.
    bridge_.watch({EditorSessionField::activeTool, EditorSessionField::workspaceMode,
                   EditorSessionField::themePreference, EditorSessionField::canUndo,
                   EditorSessionField::canRedo, EditorSessionField::document, EditorSessionField::selection,
                   EditorSessionField::activePageId, EditorSessionField::collapsedPanels},
                  menus, [menus] { menus->refresh(); });
    return *menus;
}

namespace {

// Text fields ignore Escape so that it can reach their dialog; in the window it still belongs to the field.
bool isTypingIntoText(const QWidget* focused) {
    // The null check comes first because a view without a focused child has no widget to ask.
    return focused != nullptr && focused->testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

// Escape with a modifier, or typed into a text field, is left to QWidget's handling; otherwise it
// selects the select tool and the event stops here.
void EditorRootView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !isTypingIntoText(focusWidget())) {
        session_.switchTool(EditorTool::select);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentik
