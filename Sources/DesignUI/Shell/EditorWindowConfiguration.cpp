#include "DesignUI/Shell/EditorWindowConfiguration.hpp"

#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

namespace zentik {

void configureEditorWindow(QWidget& window) {
    window.setMinimumSize(editorWindowMinimumContentSize);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setWindowTitle(QString());
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window)) {
        const auto toolBars = mainWindow->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
        for (QToolBar* toolBar : toolBars) {
            mainWindow->removeToolBar(toolBar);
            toolBar->deleteLater();
        }
    }
}

} // namespace zentik
