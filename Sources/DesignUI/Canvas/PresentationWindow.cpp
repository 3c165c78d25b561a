/*
 * Reads and switches the full-screen flag of whichever visible top-level window holds the tracked
 * widget at that moment. With the widget deleted or its window hidden, the query answers false and
 * the switches do nothing.
 */
#include "DesignUI/Canvas/PresentationWindow.hpp"

namespace zentik {

QWidget* TopLevelPresentationWindow::shownWindow() const {
    if (!inside_) {
        return nullptr;
    }
    QWidget* window = inside_->window();
    return window != nullptr && window->isVisible() ? window : nullptr;
}

bool TopLevelPresentationWindow::isFullScreen() const {
    const QWidget* window = shownWindow();
    return window != nullptr && window->windowState().testFlag(Qt::WindowFullScreen);
}

void TopLevelPresentationWindow::enterFullScreen() {
    if (QWidget* window = shownWindow()) {
        // Only this flag is added, so a maximised flag survives for the return.
        window->setWindowState(window->windowState() | Qt::WindowFullScreen);
    }
}

void TopLevelPresentationWindow::leaveFullScreen() {
    if (QWidget* window = shownWindow()) {
        window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    }
}

} // namespace zentik
