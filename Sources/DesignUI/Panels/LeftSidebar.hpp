#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <QWidget>

class QVBoxLayout;

namespace zentik {

class SessionBridge;

// The project panel of the window's left column: the layers tab or the workspace files tab, whichever the
// session's project tab names. The tab's view is made anew on each switch, so its filter, error line and
// collapsed rows start empty.
class LeftSidebar final : public QWidget {
    Q_OBJECT

  public:
    LeftSidebar(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    EditorProjectPanelTab shownTab() const noexcept { return shownTab_; }
    QWidget* section() const noexcept { return section_; }
    void setTheme(const DesignEditorTheme& theme);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void showProjectTab();
    void makeSection();

    SessionBridge& bridge_;
    DesignEditorTheme theme_;
    EditorProjectPanelTab shownTab_;
    QVBoxLayout* column_;
    QWidget* section_ = nullptr;
};

} // namespace zentik
