/*
 * Turns the last reported drag position into scroll steps. Entering an edge band scrolls once and
 * starts a timer, whose ticks reuse the stored position until the pointer leaves the band, the bar
 * no longer moves or the drag ends.
 */
#include "DesignUI/Panels/DragEdgeScroller.hpp"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace zentik {

namespace {

// The band along each edge that scrolls, and how often a held pointer scrolls again.
constexpr int dragEdgeBand = 16;
constexpr int dragEdgeInterval = 60;

} // namespace

DragEdgeScroller::DragEdgeScroller(QAbstractScrollArea& area, int step,
                                   std::function<void(QPoint)> onScrolled)
    : QObject(&area), area_(area), step_(step), onScrolled_(std::move(onScrolled)), timer_(new QTimer(this)) {
    timer_->setInterval(dragEdgeInterval);
    connect(timer_, &QTimer::timeout, this, &DragEdgeScroller::scrollOnce);
}

void DragEdgeScroller::dragMovedTo(QPoint point) {
    point_ = point;
    if (directionAt(point) == 0) {
        timer_->stop();
        return;
    }
    // Further moves inside the band only update the point, so the scrolling rate does not depend
    // on how often the pointer moves.
    if (!timer_->isActive()) {
        scrollOnce();
        timer_->start();
    }
}

void DragEdgeScroller::dragEnded() {
    timer_->stop();
}

bool DragEdgeScroller::isScrolling() const {
    return timer_->isActive();
}

int DragEdgeScroller::directionAt(QPoint point) const {
    const int height = area_.viewport()->height();
    if (point.y() < dragEdgeBand) {
        return -1;
    }
    // In a viewport 200 high, y below 16 scrolls up and y from 184 scrolls down. Where the bands
    // overlap in a very low viewport, the top one wins.
    return point.y() >= height - dragEdgeBand ? 1 : 0;
}

void DragEdgeScroller::scrollOnce() {
    QScrollBar& bar = *area_.verticalScrollBar();
    const int before = bar.value();
    // The bar clamps the value to its range, so an unchanged value means there is nothing left to
    // scroll.
    bar.setValue(before + directionAt(point_) * step_);
    if (bar.value() == before) {
        // At the end already, or the pointer left the band.
        timer_->stop();
        return;
    }
    if (onScrolled_) {
        onScrolled_(point_);
    }
}

} // namespace zentik
