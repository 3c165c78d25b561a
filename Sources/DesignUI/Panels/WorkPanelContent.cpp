/*
 * Holds the work column's pages in a stack whose indexes equal the values of EditorWorkPanelTab.
 * Plain surfaces fill the stack at first, and makers_ holds the functions that build real pages in
 * their place. A change of the panel layout runs showWorkTab, which before the first show just
 * picks an index and afterwards goes through page, running a waiting maker once.
 */
#include "DesignUI/Panels/WorkPanelContent.hpp"

#include "DesignUI/Controls/PlainColumnSurface.hpp"
#include "DesignUI/Panels/WorkReviewPanel.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace zentik {

WorkPanelContent::WorkPanelContent(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), pages_(new QStackedWidget(this)), theme_(theme) {
    // The pages take these places when they are made; until then their columns are plain surfaces.
    // In the order of the work tabs, so a tab's index is its page's.
    for (const char* name : {"designPage", "reviewPlace", "terminalPage"}) {
        auto* surface = new PlainColumnSurface(ThemeRole::rightColumnSurface, theme, nullptr);
        surface->setObjectName(QString::fromLatin1(name));
        pages_->addWidget(surface);
    }
    // Reads theme_ when it runs, so the panel starts with the theme current at that time.
    makers_[static_cast<std::size_t>(EditorWorkPanelTab::review)] = [this] {
        return new WorkReviewPanel(bridge_, theme_);
    };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    bridge_.watch({EditorSessionField::panelLayout}, this, &WorkPanelContent::showWorkTab);
    showWorkTab();
}

void WorkPanelContent::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    for (const EditorWorkPanelTab tab :
         {EditorWorkPanelTab::design, EditorWorkPanelTab::review, EditorWorkPanelTab::terminal}) {
        // Goes through placedPage so that a theme change makes no page. Pages of other types,
        // handed in by setDesignPage or setTerminalPage, are not themed here.
        if (auto* surface = qobject_cast<PlainColumnSurface*>(&placedPage(tab))) {
            surface->setTheme(theme);
        } else if (auto* review = qobject_cast<WorkReviewPanel*>(&placedPage(tab))) {
            review->setTheme(theme);
        }
    }
}

void WorkPanelContent::setDesignPage(PageMaker make) {
    makers_[static_cast<std::size_t>(EditorWorkPanelTab::design)] = std::move(make);
    // Runs the maker at once if the column has been shown and the design tab is current; otherwise
    // the maker waits.
    showWorkTab();
}

void WorkPanelContent::setTerminalPage(QWidget* page) {
    replacePage(EditorWorkPanelTab::terminal, page);
    showWorkTab();
}

void WorkPanelContent::replacePage(EditorWorkPanelTab tab, QWidget* page) {
    const int index = static_cast<int>(tab);
    // Drops a maker still waiting for this tab, or a later call of page would replace the page
    // placed here.
    makers_[static_cast<std::size_t>(index)] = nullptr;
    QWidget* previous = pages_->widget(index);
    // Taking the old page out shifts the later ones down, and inserting at the same index shifts
    // them back, so indexes keep matching tabs. The stack may pick another current page in
    // between, which is why callers select the page again.
    pages_->removeWidget(previous);
    delete previous;
    pages_->insertWidget(index, page);
}

void WorkPanelContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

QWidget& WorkPanelContent::page(EditorWorkPanelTab tab) {
    // The slot is emptied before the maker runs, so a maker is used once, and a nested call for
    // the same tab gets the placeholder rather than a second page.
    if (PageMaker make = std::exchange(makers_[static_cast<std::size_t>(tab)], nullptr)) {
        replacePage(tab, make());
    }
    return placedPage(tab);
}

QWidget& WorkPanelContent::placedPage(EditorWorkPanelTab tab) const {
    return *pages_->widget(static_cast<int>(tab));
}

QWidget* WorkPanelContent::currentPage() const {
    return pages_->currentWidget();
}

void WorkPanelContent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!wasShown_) {
        wasShown_ = true;
        // The window opens its document in the turn of its first show, which may change the tab; the page
        // is made after that turn and before the first paint.
        QMetaObject::invokeMethod(this, &WorkPanelContent::showWorkTab, Qt::QueuedConnection);
    }
}

void WorkPanelContent::showWorkTab() {
    const EditorWorkPanelTab tab = bridge_.session().panelLayout().workTab;
    if (!wasShown_) {
        // Selects the placeholder without calling page, so no maker runs for a column that has not
        // been shown.
        pages_->setCurrentIndex(static_cast<int>(tab));
        return;
    }
    pages_->setCurrentWidget(&page(tab));
}

} // namespace zentik
