#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/EditorWorkspaceChrome.hpp"

#include <QWidget>

class QStackedWidget;

namespace zentik {

class SessionBridge;
class WorkReviewPanel;

// The work column below the title band: one page per work tab, made once and kept while hidden, the one of
// the session's current work tab shown. Whatever changes the tab (the picker, the comment tool, a terminal
// opening or its last tab closing), the column follows.
class WorkPanelContent final : public QWidget {
    Q_OBJECT

  public:
    WorkPanelContent(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);
    // Puts `page` (the inspector) in the design tab's place, which a plain surface holds until then.
    void setDesignPage(QWidget* page);
    // Puts `page` (the terminal tabs) in the terminal tab's place, which a plain surface holds until then.
    void setTerminalPage(QWidget* page);

    // The page of a tab, shown or not.
    QWidget& page(EditorWorkPanelTab tab) const;
    QWidget* currentPage() const;

  protected:
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;

  private:
    void showWorkTab();
    // The content owns the page; the one it replaces goes.
    void replacePage(EditorWorkPanelTab tab, QWidget* page);

    SessionBridge& bridge_;
    QStackedWidget* pages_;
    WorkReviewPanel* review_;
    DesignEditorTheme theme_;
};

} // namespace zentik
