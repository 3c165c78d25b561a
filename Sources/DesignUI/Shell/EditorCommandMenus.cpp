/*
 * Builds the Edit and Editor menus once, then keeps them current from a record that the provider
 * supplies on demand. Items with a registered action are enabled by a rule for their id, while the
 * others need only a record to exist. The Tools menu is the exception to building once: its items
 * depend on the workspace mode and are replaced when that changes. Running an item fetches a new
 * record and calls the matching callable in it.
 */
#include "DesignUI/Shell/EditorCommandMenus.hpp"

#include "DesignUI/Controls/EditorShortcutKeys.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"
#include "Platform/EnumText.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zentik {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString menuText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A record whose caller left a callable empty gets nothing done rather than an exception.
template <class Callable, class... Arguments>
void callIfSet(const Callable& callable, Arguments... arguments) {
    if (callable) {
        callable(arguments...);
    }
}

bool isActionEnabled(EditorActionID id, const std::optional<EditorCommandActions>& actions) {
    if (!actions) {
        return false;
    }
    switch (id) {
    case EditorActionID::undo:
        return actions->canUndo;
    case EditorActionID::redo:
        return actions->canRedo;
    case EditorActionID::deleteSelection:
        return actions->canDeleteSelection;
    case EditorActionID::previousPage:
    case EditorActionID::nextPage:
        return actions->canNavigatePages;
    case EditorActionID::preview:
        return false;
    // Actions without a flag of their own, such as showing the examples or toggling a panel, need
    // no more than a record.
    default:
        return true;
    }
}

// An action without a shortcut is left as it is. One shortcut may bind several key sequences,
// hence the list.
void applyShortcut(QAction& item, const std::optional<EditorShortcut>& shortcut) {
    if (shortcut) {
        item.setShortcuts(keySequences(*shortcut));
    }
}

} // namespace

// The menu bar becomes the parent and so owns this object. The refresh must come last: it uses
// toolsMenu_, which buildEditorMenu sets, and it fills the Tools menu for the first time. The
// provider is therefore already called during construction and must be ready by then.
EditorCommandMenus::EditorCommandMenus(QMenuBar& menuBar, EditorCommandActionsProvider provider)
    : QObject(&menuBar), provider_(std::move(provider)), menuBar_(menuBar) {
    buildEditMenu(*menuBar_.addMenu(QStringLiteral("Edit")));
    buildEditorMenu(*menuBar_.addMenu(QStringLiteral("Editor")));
    refresh();
}

void EditorCommandMenus::refresh() {
    const std::optional<EditorCommandActions> actions = provider_();
    // Without a record the design tools are listed, all disabled, so the menu is not empty.
    const EditorWorkspaceMode mode = actions ? actions->workspaceMode : EditorWorkspaceMode::design;
    // toolsMode_ starts empty and an empty optional differs from every mode, so the first refresh
    // always builds the list. The rebuild has to precede the loops below, which set the enabled
    // state of the new items.
    if (toolsMode_ != mode) {
        rebuildToolsMenu(mode);
    }
    for (const ActionItem& entry : actionItems_) {
        entry.item->setEnabled(isActionEnabled(entry.id, actions));
    }
    for (QAction* item : recordItems_) {
        item->setEnabled(actions.has_value());
    }
    // Tool items are taken from the menu itself and not kept in recordItems_, because a rebuild
    // deletes them and would leave dangling pointers there.
    for (QAction* item : toolsMenu_->actions()) {
        item->setEnabled(actions.has_value());
    }
}

void EditorCommandMenus::buildEditMenu(QMenu& menu) {
    addActionItem(menu, EditorActionID::undo);
    addActionItem(menu, EditorActionID::redo);
    menu.addSeparator();
    // Paste has no action id here, so it is added by hand and enabled through recordItems_.
    QAction* paste = addItem(menu, QStringLiteral("Paste"), {}, [](const EditorCommandActions& actions) {
        callIfSet(actions.pasteFromClipboard);
    });
    applyShortcut(*paste, EditorShortcut{"v", {EditorShortcutModifier::command}});
    recordItems_.push_back(paste);
    addActionItem(menu, EditorActionID::deleteSelection);
}

void EditorCommandMenus::buildEditorMenu(QMenu& menu) {
    addActionItem(menu, EditorActionID::showExamples);
    menu.addSeparator();
    buildWorkspaceMenu(*menu.addMenu(QStringLiteral("Workspace")));
    // Stays empty until the first refresh, which knows the mode.
    toolsMenu_ = menu.addMenu(QStringLiteral("Tools"));
    buildThemeMenu(*menu.addMenu(QStringLiteral("Theme")));
    menu.addSeparator();
    addActionItem(menu, EditorActionID::previousPage);
    addActionItem(menu, EditorActionID::nextPage);
    menu.addSeparator();
    addActionItem(menu, EditorActionID::toggleLeftSidebar);
    addActionItem(menu, EditorActionID::toggleInspector);
    menu.addSeparator();
    addActionItem(menu, EditorActionID::preview);
    addActionItem(menu, EditorActionID::present);
}

void EditorCommandMenus::buildWorkspaceMenu(QMenu& menu) {
    for (const EditorWorkspaceMode mode : allCases<EditorWorkspaceMode>()) {
        recordItems_.push_back(addItem(
            menu, menuText(title(mode)), systemImageName(mode),
            [mode](const EditorCommandActions& actions) { callIfSet(actions.switchWorkspace, mode); }));
    }
}

void EditorCommandMenus::buildThemeMenu(QMenu& menu) {
    for (const EditorThemePreference preference : allCases<EditorThemePreference>()) {
        recordItems_.push_back(
            addItem(menu, menuText(title(preference)), {}, [preference](const EditorCommandActions& actions) {
                callIfSet(actions.setThemePreference, preference);
            }));
    }
}

void EditorCommandMenus::rebuildToolsMenu(EditorWorkspaceMode mode) {
    // The old items go at once, so their shortcuts stop matching before the new ones are bound.
    for (QAction* item : toolsMenu_->actions()) {
        // actions() returned a list of its own, so removing and deleting items does not disturb
        // the loop.
        toolsMenu_->removeAction(item);
        delete item;
    }
    for (const EditorToolDefinition& tool : toolDefinitions(mode)) {
        // The callback copies the tool's id, since it runs long after this loop's tool reference
        // has ended.
        QAction* item = addItem(
            *toolsMenu_, QString::fromStdString(tool.title), tool.systemImageName,
            [id = tool.id](const EditorCommandActions& actions) { callIfSet(actions.selectTool, id); });
        applyShortcut(*item, tool.shortcut);
    }
    // Marks the list as current, so later refreshes in the same mode keep these items.
    toolsMode_ = mode;
}

void EditorCommandMenus::addActionItem(QMenu& menu, EditorActionID id) {
    const std::optional<EditorActionDescriptor> descriptor = EditorActionRegistry::descriptor(id);
    // An action missing from the registry gets no menu item at all, and refresh never sees it.
    if (!descriptor) {
        return;
    }
    QAction* item =
        addItem(menu, QString::fromStdString(descriptor->title), descriptor->systemImageName,
                [id](const EditorCommandActions& actions) { callIfSet(actions.performAction, id); });
    applyShortcut(*item, descriptor->shortcut);
    actionItems_.push_back({item, id});
}

// Every runnable item is made here, and `call` is copied into the connection, so callers may pass
// a temporary. A caller must also file the returned item in actionItems_ or recordItems_, unless
// it belongs to the Tools menu, or refresh will not update its enabled state.
QAction* EditorCommandMenus::addItem(QMenu& menu, const QString& title, std::string_view symbol,
                                     const std::function<void(const EditorCommandActions&)>& call) {
    QAction* item = menu.addAction(title);
    if (!symbol.empty()) {
        item->setIcon(
            SymbolIcons::icon(symbol, menu.palette().color(QPalette::Active, QPalette::WindowText)));
    }
    // The record is read again when the item runs: the window may have changed since the menus last looked.
    connect(item, &QAction::triggered, this, [this, call] {
        if (const std::optional<EditorCommandActions> actions = provider_()) {
            call(*actions);
        }
    });
    return item;
}

} // namespace zentik
