/*
 * A one-shot event filter: the first UpdateRequest detaches it, moves the task into a zero timer
 * and schedules the watch's own deletion.
 */
#include "DesignUI/Services/AfterWindowUpdate.hpp"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace zentik {

AfterWindowUpdate::AfterWindowUpdate(QWidget& window, QObject& context, std::function<void()> task)
    : QObject(&context), window_(&window), task_(std::move(task)) {
    window.installEventFilter(this);
    // The watch belongs to the context, so without this it would outlive a window that goes first.
    connect(&window, &QObject::destroyed, this, &QObject::deleteLater);
}

AfterWindowUpdate::~AfterWindowUpdate() {
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
    }
}

bool AfterWindowUpdate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::UpdateRequest) {
        // Detached at once, because deleteLater acts only later and a second request would queue
        // an emptied task.
        watched->removeEventFilter(this);
        // Bound to the context rather than the watch, which goes now: the task may delete the context.
        QTimer::singleShot(0, parent(), [window = window_, task = std::move(task_)] {
            if (window != nullptr) {
                task();
            }
        });
        deleteLater();
    }
    // The base filter returns false, so the window still receives the request and paints.
    return QObject::eventFilter(watched, event);
}

} // namespace zentik
