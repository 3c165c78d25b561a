#include "DesignUI/Panels/WorkPanelContent.hpp"

#include "DesignUI/Panels/WorkReviewPanel.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Shell/EditorViewProvider.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace zentik {

WorkPanelContent::WorkPanelContent(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), pages_(new QStackedWidget(this)),
      review_(new WorkReviewPanel(bridge, theme)), theme_(theme) {
    // The inspector and the terminal tabs take these places when they arrive; until then their columns are
    // plain surfaces.
    auto* design = new PlainColumnSurface(ThemeRole::rightColumnSurface, theme, nullptr);
    design->setObjectName(QStringLiteral("designPage"));
    auto* terminal = new PlainColumnSurface(ThemeRole::rightColumnSurface, theme, nullptr);
    terminal->setObjectName(QStringLiteral("terminalPage"));
    // In the order of the work tabs, so a tab's index is its page's.
    pages_->addWidget(design);
    pages_->addWidget(review_);
    pages_->addWidget(terminal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    bridge_.watch({EditorSessionField::panelLayout}, this, &WorkPanelContent::showWorkTab);
    showWorkTab();
}

void WorkPanelContent::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    for (const EditorWorkPanelTab tab : {EditorWorkPanelTab::design, EditorWorkPanelTab::terminal}) {
        if (auto* surface = qobject_cast<PlainColumnSurface*>(&page(tab))) {
            surface->setTheme(theme);
        }
    }
    review_->setTheme(theme);
}

void WorkPanelContent::setDesignPage(QWidget* page) {
    replacePage(EditorWorkPanelTab::design, page);
}

void WorkPanelContent::setTerminalPage(QWidget* page) {
    replacePage(EditorWorkPanelTab::terminal, page);
}

void WorkPanelContent::replacePage(EditorWorkPanelTab tab, QWidget* page) {
    const int index = static_cast<int>(tab);
    QWidget* previous = pages_->widget(index);
    pages_->removeWidget(previous);
    delete previous;
    pages_->insertWidget(index, page);
    showWorkTab();
}

void WorkPanelContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

QWidget& WorkPanelContent::page(EditorWorkPanelTab tab) const {
    return *pages_->widget(static_cast<int>(tab));
}

QWidget* WorkPanelContent::currentPage() const {
    return pages_->currentWidget();
}

void WorkPanelContent::showWorkTab() {
    pages_->setCurrentIndex(static_cast<int>(bridge_.session().panelLayout().workTab));
}

} // namespace zentik
