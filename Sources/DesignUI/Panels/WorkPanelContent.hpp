#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <QWidget>

#include <array>
#include <functional>

class QStackedWidget;

namespace zentik {

class SessionBridge;

// The work column below the title band: one page per work tab, made the first time its tab shows and kept
// while hidden, the one of the session's current work tab shown. Until the column first shows, a plain
// surface holds the current tab's place. Whatever changes the tab (the picker, the
// comment tool, a terminal opening or its last tab closing), the column follows.
class WorkPanelContent final : public QWidget {
    Q_OBJECT

  public:
    using PageMaker = std::function<QWidget*()>;

    WorkPanelContent(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setTheme(const DesignEditorTheme& theme);
    // Has `make` make the design tab's page (the inspector) the first time that tab shows; a plain surface
    // holds its place until then.
    void setDesignPage(PageMaker make);
    // Puts `page` (the terminal tabs) in the terminal tab's place, which a plain surface holds until then.
    void setTerminalPage(QWidget* page);

    // The page of a tab, shown or not: made now where its tab has not shown yet.
    QWidget& page(EditorWorkPanelTab tab);
    QWidget* currentPage() const;

  protected:
    // Follows the scheme of the window it is shown in.
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void showWorkTab();
    // The content owns the page; the one it replaces goes.
    void replacePage(EditorWorkPanelTab tab, QWidget* page);
    QWidget& placedPage(EditorWorkPanelTab tab) const;

    SessionBridge& bridge_;
    QStackedWidget* pages_;
    // Per work tab, what makes its page while a plain surface still holds its place.
    std::array<PageMaker, 3> makers_;
    DesignEditorTheme theme_;
    bool wasShown_ = false;
};

} // namespace zentik
