#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zentik {

// Runs a task once the window has painted: it watches the window's next update request and queues the task
// behind it, so the paint the request starts ends first. The watch is a child of `context`, to which the
// task is bound; deleting the watch before the request, the context, or the window before the task runs
// cancels the task.
class AfterWindowUpdate final : public QObject {
  public:
    AfterWindowUpdate(QWidget& window, QObject& context, std::function<void()> task);
    ~AfterWindowUpdate() override;
    AfterWindowUpdate(const AfterWindowUpdate&) = delete;
    AfterWindowUpdate& operator=(const AfterWindowUpdate&) = delete;

    // Null once the window is gone.
    QWidget* window() const noexcept { return window_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    std::function<void()> task_;
};

} // namespace zentik
