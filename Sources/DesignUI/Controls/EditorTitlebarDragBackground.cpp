/*
 * Watches left-button travel over the band and hands the window to the system once it counts as a
 * drag. A press stores its position, moves measure against it, and starting the move or releasing
 * the button clears it, so one press starts at most one move. Events of other buttons go on to
 * QWidget's handlers.
 */
#include "DesignUI/Controls/EditorTitlebarDragBackground.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace zentik {

EditorTitlebarDragBackground::EditorTitlebarDragBackground(QWidget* parent) : QWidget(parent) {}

void EditorTitlebarDragBackground::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressPosition_ = event->globalPosition().toPoint();
    event->accept();
}

void EditorTitlebarDragBackground::mouseMoveEvent(QMouseEvent* event) {
    QWindow* handle = window()->windowHandle();
    if (!pressPosition_ || !(event->buttons() & Qt::LeftButton) || handle == nullptr) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if ((event->globalPosition().toPoint() - *pressPosition_).manhattanLength() <
        QApplication::startDragDistance()) {
        event->accept();
        return;
    }
    // Cleared before the hand-over, so further move events of the same press cannot start a second
    // move.
    pressPosition_.reset();
    // Without a window manager that can move windows (Xvfb, offscreen) this does nothing.
    handle->startSystemMove();
    event->accept();
}

void EditorTitlebarDragBackground::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressPosition_.reset();
    }
    QWidget::mouseReleaseEvent(event);
}

// Qt delivers the second press as this event, so pressPosition_ stays empty and dragging on starts
// no move.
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
