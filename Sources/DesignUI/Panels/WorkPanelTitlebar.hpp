#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <QWidget>

#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace zentik {

class SegmentedControl;
class SessionBridge;
class TitlebarSegmentBackground;

// The work column's part of the title band: the picker between the work panel's tabs, read from the
// session's panel layout, and the menu that adds a work tab. Both call the session; a refresh only shows.
// In a narrow column the picker drops its symbols, then its titles, then hides (WorkTabPickerFitting.hpp).
class WorkPanelTitlebar final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int leadingPadding = 12;
    static constexpr int trailingPadding = 42;
    static constexpr int spacing = 8;
    static constexpr int menuButtonSide = 24;
    static constexpr int menuSymbolSize = 13;

    WorkPanelTitlebar(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    SegmentedControl& tabPicker() const noexcept { return *tabPicker_; }
    QToolButton& newWorkTabButton() const noexcept { return *newWorkTabButton_; }
    // The menu's items, in the order of the new-work-tab actions.
    QMenu& newWorkTabMenu() const noexcept { return *newWorkTabMenu_; }

  protected:
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitTabPicker();
    void showWorkTab();
    void chooseWorkTab(int index);
    void updateItemsEnabled();
    void perform(EditorNewWorkTabAction action);

    SessionBridge& bridge_;
    SegmentedControl* tabPicker_;
    QToolButton* newWorkTabButton_;
    QMenu* newWorkTabMenu_;
    std::vector<QAction*> items_;
    TitlebarSegmentBackground* background_;
    DesignEditorTheme theme_;
};

} // namespace zentik
