#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorTerminalTab.hpp"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QFrame;
class QStackedWidget;

namespace zentik {

class EmptyTerminalState;
class SessionBridge;
class TerminalPTYRegistry;
class TerminalRuntimeSurface;
class TerminalTabBar;

// The tab the terminal shows: the one the active id names, else the last tab (then no chip is
// highlighted), else none.
const EditorTerminalTab* activeTerminal(const std::vector<EditorTerminalTab>& tabs,
                                        const std::optional<CanonicalText>& activeId);

// The work column's terminal page: the tab bar, a divider, then the active tab's terminal or, without one,
// the empty state. A tab's shell starts when its terminal is first shown; the terminal takes the focus when
// it is shown again or another tab becomes the one shown, not on other changes of the session.
class WorkTerminalPlaceholder final : public QWidget {
    Q_OBJECT

  public:
    WorkTerminalPlaceholder(SessionBridge& bridge, TerminalPTYRegistry& terminals,
                            const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);

    TerminalTabBar& tabBar() const { return *tabBar_; }
    TerminalRuntimeSurface& runtimeSurface() const { return *surface_; }
    // Made the first time it is asked for.
    EmptyTerminalState& emptyState();
    // The surface or the empty state, whichever the page shows.
    QWidget* shownContent() const;

  protected:
    void showEvent(QShowEvent* event) override;
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;

  private:
    void showActiveTerminal();

    SessionBridge& bridge_;
    DesignEditorTheme theme_;
    TerminalTabBar* tabBar_;
    QFrame* divider_;
    QStackedWidget* content_;
    TerminalRuntimeSurface* surface_;
    EmptyTerminalState* emptyState_ = nullptr;
    // The tab whose terminal the surface was last given while shown; none while hidden since.
    std::optional<std::string> shownTabId_;
};

} // namespace zentik
