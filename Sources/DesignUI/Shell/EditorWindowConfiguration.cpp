/*
 * Applies the size limits and toolbar removal to an editor window, and turns a document title into
 * text fit for a window title.
 */
#include "DesignUI/Shell/EditorWindowConfiguration.hpp"

#include <QMainWindow>
#include <QToolBar>
#include <QWidget>

namespace zentik {

void configureEditorWindow(QWidget& window) {
    auto* mainWindow = qobject_cast<QMainWindow*>(&window);
    QWidget* content = mainWindow != nullptr ? mainWindow->centralWidget() : nullptr;
    if (content != nullptr) {
        // The main window's layout adds the menu bar to the content's minimum.
        window.setMinimumSize(0, 0);
        content->setMinimumSize(editorWindowMinimumContentSize);
    } else {
        window.setMinimumSize(editorWindowMinimumContentSize);
    }
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (mainWindow != nullptr) {
        // Just direct children are searched, so toolbars nested inside the content stay.
        // removeToolBar() takes a bar out of the layout without deleting it, hence the
        // deleteLater().
        const auto toolBars = mainWindow->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
        for (QToolBar* toolBar : toolBars) {
            mainWindow->removeToolBar(toolBar);
            toolBar->deleteLater();
        }
    }
}

// For example, "Home\n  page [*]" becomes "Home page [*][*]", which Qt displays as "Home page
// [*]".
QString editorWindowTitle(const std::string& documentTitle) {
    return QString::fromStdString(documentTitle)
        .simplified()
        .replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace zentik
