#pragma once

#include "DesignUI/Shell/EditorCommandActions.hpp"

#include <QObject>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace zentik {

// Reads the window's current record; none while the window has no editor to act on.
using EditorCommandActionsProvider = std::function<std::optional<EditorCommandActions>()>;

// The Edit and "Editor" menus of one editor window's menu bar. Each item reads the record again when it
// runs and does nothing without one; `refresh` brings the enabled states and the tool list up to date.
class EditorCommandMenus final : public QObject {
    Q_OBJECT

  public:
    EditorCommandMenus(QMenuBar& menuBar, EditorCommandActionsProvider provider);

    void refresh();

  private:
    struct ActionItem {
        QAction* item = nullptr;
        EditorActionID id = EditorActionID::undo;
    };

    void buildEditMenu(QMenu& menu);
    void buildEditorMenu(QMenu& menu);
    void buildWorkspaceMenu(QMenu& menu);
    void buildThemeMenu(QMenu& menu);
    void rebuildToolsMenu(EditorWorkspaceMode mode);
    void addActionItem(QMenu& menu, EditorActionID id);
    QAction* addItem(QMenu& menu, const QString& title, std::string_view symbol,
                     const std::function<void(const EditorCommandActions&)>& call);

    EditorCommandActionsProvider provider_;
    QMenuBar& menuBar_;
    QMenu* toolsMenu_ = nullptr;
    std::optional<EditorWorkspaceMode> toolsMode_;
    std::vector<ActionItem> actionItems_;
    // Paste, the workspace and the theme items: enabled exactly while there is a record.
    std::vector<QAction*> recordItems_;
};

} // namespace zentik
