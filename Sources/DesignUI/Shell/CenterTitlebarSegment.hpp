#pragma once

#include "DesignUI/Controls/EditorChromeAction.hpp"
#include "DesignUI/Shell/TitlebarFitting.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <QWidget>

#include <functional>
#include <string>

namespace zentik {

class ElidedTitleLabel;
class HeaderIconButton;
class HeaderMenuButton;
class SegmentedControl;
class TitlebarSegmentBackground;

// The session's values the centre of the title band shows, taken afresh whenever the shell refreshes it.
struct CenterTitlebarSnapshot {
    std::string title;
    EditorWorkspaceMode workspaceMode = EditorWorkspaceMode::design;
    EditorThemePreference themePreference = EditorThemePreference::system;
    bool isLeftSidebarCollapsed = false;
    // The right panel toggle then floats over the segment's trailing end.
    bool isInspectorCollapsed = false;
    bool canUndo = false;
    bool canRedo = false;
    DesignEditorTheme theme;

    friend bool operator==(const CenterTitlebarSnapshot&, const CenterTitlebarSnapshot&) = default;
};

// What the centre segment's controls ask for; the window carries each out. An empty callback ignores.
struct CenterTitlebarCallbacks {
    std::function<void(EditorChromeAction)> onChromeAction;
    std::function<void()> onShowExamples;
    std::function<void(EditorWorkspaceMode)> onWorkspaceChange;
    std::function<void(EditorThemePreference)> onThemeChange;
};

// The editor's main toolbar in the centre of the title band: the document title, the workspace switch,
// undo, redo and examples, the theme menu, preview, present and the export menu. It changes nothing itself.
// Where the band is too narrow for them all, the controls give way in a fixed order (TitlebarFitting.hpp).
class CenterTitlebarSegment final : public QWidget {
    Q_OBJECT

  public:
    // The title's distance from the segment's leading edge: clear of the floating window controls while the
    // project column is collapsed.
    static constexpr int leadingPaddingCollapsed = CenterTitlebarRow::leadingPaddingCollapsed;
    static constexpr int leadingPaddingOpen = CenterTitlebarRow::leadingPaddingOpen;

    CenterTitlebarSegment(CenterTitlebarSnapshot snapshot, CenterTitlebarCallbacks callbacks,
                          QWidget* parent = nullptr);

    void setSnapshot(CenterTitlebarSnapshot snapshot);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildContent();
    QWidget* buildHistoryGroup(QWidget* parent);
    HeaderMenuButton* buildThemeMenu(QWidget* parent);
    HeaderMenuButton* buildExportMenu(QWidget* parent);
    void reportChromeAction(EditorChromeAction action) const;
    // The theme's colours: the palette, the band and the menus' symbols.
    void showTheme();
    // The rest of the snapshot, and the controls laid out for it.
    void showSnapshot();
    // Lays the controls out for the row's width, each giving way in its turn where room is short.
    void placeControls();
    QWidget* controlWidget(CenterTitlebarControl control) const;

    CenterTitlebarSnapshot snapshot_;
    CenterTitlebarCallbacks callbacks_;
    QWidget* row_ = nullptr;
    ElidedTitleLabel* title_ = nullptr;
    SegmentedControl* workspaceSwitch_ = nullptr;
    QWidget* historyGroup_ = nullptr;
    HeaderIconButton* undo_ = nullptr;
    HeaderIconButton* redo_ = nullptr;
    HeaderMenuButton* themeMenu_ = nullptr;
    HeaderIconButton* preview_ = nullptr;
    HeaderIconButton* present_ = nullptr;
    HeaderMenuButton* exportMenu_ = nullptr;
    TitlebarSegmentBackground* background_ = nullptr;
};

} // namespace zentik
