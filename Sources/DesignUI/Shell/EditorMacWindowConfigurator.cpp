/*
 * Puts a window into the editor's base state by setting absolute values, so a repeated call ends
 * in the same state.
 */
#include "DesignUI/Shell/EditorMacWindowConfigurator.hpp"

#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

namespace zentik {

void EditorMacWindowConfigurator::configure(QWidget& window) {
    window.setMinimumSize(minimumContentSize);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setWindowTitle(QString());
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
        // Only direct children count: a toolbar nested inside the content stays. removeToolBar
        // merely hides it, hence deleteLater.
        const auto toolBars = mainWindow->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
        for (QToolBar* toolBar : toolBars) {
            mainWindow->removeToolBar(toolBar);
            toolBar->deleteLater();
        }
    }
}

} // namespace zentik
