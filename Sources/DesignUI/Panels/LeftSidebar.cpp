/*
 * Holds one section widget at a time and swaps it when the session's project tab changes. Each
 * panel layout notice reaches showProjectTab, which calls makeSection only on a real switch. Theme
 * changes are stored and passed on to the current section.
 */
#include "DesignUI/Panels/LeftSidebar.hpp"

#include "DesignUI/Panels/FileExplorerSection.hpp"
#include "DesignUI/Panels/LayersSection.hpp"
#include "DesignUI/Services/SessionBridge.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <QVBoxLayout>

namespace zentik {

LeftSidebar::LeftSidebar(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), bridge_(bridge), theme_(theme), shownTab_(bridge.session().panelLayout().projectTab),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    makeSection();
    bridge_.watch({EditorSessionField::panelLayout}, this, &LeftSidebar::showProjectTab);
}

void LeftSidebar::showProjectTab() {
    const EditorProjectPanelTab tab = bridge_.session().panelLayout().projectTab;
    // Other panel layout changes arrive here too, and rebuilding for them would lose the section's
    // filter and collapsed rows.
    if (tab == shownTab_) {
        return;
    }
    shownTab_ = tab;
    makeSection();
}

void LeftSidebar::makeSection() {
    if (section_ != nullptr) {
        // Leaves the column at once, so the old section takes no room beside the new one while it
        // waits for deletion.
        column_->removeWidget(section_);
        // Later, since the bridge may be delivering to the old section right now.
        section_->hide();
        section_->deleteLater();
    }
    if (shownTab_ == EditorProjectPanelTab::layers) {
        section_ = new LayersSection(bridge_, theme_);
    } else {
        section_ = new FileExplorerSection(bridge_, theme_);
    }
    // Adding it to the column makes this panel its parent and owner.
    column_->addWidget(section_);
}

void LeftSidebar::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    if (auto* layers = qobject_cast<LayersSection*>(section_)) {
        layers->setTheme(theme);
    } else if (auto* files = qobject_cast<FileExplorerSection*>(section_)) {
        files->setTheme(theme);
    }
}

void LeftSidebar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (const auto theme = changedPaletteTheme(*this, *event, theme_)) {
        setTheme(*theme);
    }
}

} // namespace zentik
