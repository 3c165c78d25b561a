/*
 * Turns left-button presses and double clicks on a plain widget into moving and maximising its
 * top-level window; other buttons go on to QWidget.
 */
#include "DesignUI/Shell/EditorTitlebarDragBackground.hpp"

#include <QMouseEvent>
#include <QWindow>

namespace zentik {

EditorTitlebarDragBackground::EditorTitlebarDragBackground(QWidget* parent) : QWidget(parent) {}

void EditorTitlebarDragBackground::mousePressEvent(QMouseEvent* event) {
    // windowHandle() is null until the top-level widget has a native window, so that case takes
    // the default path together with the other buttons.
    QWindow* handle = window()->windowHandle();
    if (event->button() != Qt::LeftButton || handle == nullptr) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Without a window manager that can move windows (Xvfb, offscreen) the press does nothing.
    handle->startSystemMove();
    event->accept();
}

void EditorTitlebarDragBackground::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    QWidget* topLevel = window();
    if (topLevel->isMaximized()) {
        topLevel->showNormal();
    } else {
        topLevel->showMaximized();
    }
    event->accept();
}

} // namespace zentik
