#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QAbstractScrollArea;
class QTimer;

namespace zentik {

// Scrolls a list while a drag hovers near its top or bottom edge, a step at once and then on a timer while
// the pointer stays there, so rows beyond the visible ones can be reached in the same drag. After each step
// `onScrolled` is told where the pointer now stands over the list's contents.
class DragEdgeScroller final : public QObject {
    Q_OBJECT

  public:
    DragEdgeScroller(QAbstractScrollArea& area, int step, std::function<void(QPoint)> onScrolled);

    // The drag's position in the area's viewport.
    void dragMovedTo(QPoint point);
    void dragEnded();
    bool isScrolling() const;

  private:
    // -1 near the top edge, 1 near the bottom, else 0.
    int directionAt(QPoint point) const;
    void scrollOnce();

    QAbstractScrollArea& area_;
    int step_;
    std::function<void(QPoint)> onScrolled_;
    QTimer* timer_;
    QPoint point_;
};

} // namespace zentik
