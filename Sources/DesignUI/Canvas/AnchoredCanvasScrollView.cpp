#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"

#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"
#include "DesignUI/Theme/BandedScrollBarStyle.hpp"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace zentik {

namespace {

// One wheel notch (120 eighths of a degree) without pixel deltas zooms as ten points of precise scrolling.
constexpr double pointsPerWheelNotch = 10;
constexpr double zoomPerScrolledPoint = 0.008;
// How far one notch scrolls, per line the desktop scrolls per notch.
constexpr int pointsPerScrolledLine = 20;

// A length already held to the surface's limit, as a whole number of points.
int wholePoints(double length) {
    return static_cast<int>(std::round(std::clamp(length, 0.0, maximumDocumentViewLength)));
}

} // namespace

AnchoredCanvasScrollView::AnchoredCanvasScrollView(QWidget* parent)
    : QAbstractScrollArea(parent), hostingView_(new CanvasDocumentHostingView(this)) {
    setViewport(hostingView_);
    // Keys go to the hosting view, which takes the Delete keys; the scroll area itself takes no focus. The
    // base class points the viewport's focus at the scroll area, which would close the chain into a loop.
    hostingView_->setFocusProxy(nullptr);
    setFocusProxy(hostingView_);
    setFrameShape(QFrame::NoFrame);
    horizontalScrollBar()->setSingleStep(pointsPerScrolledLine);
    verticalScrollBar()->setSingleStep(pointsPerScrolledLine);
    drawScrollBarsInBands(*this);
}

void AnchoredCanvasScrollView::setCanvasScaleLimits(double minimum, double maximum) noexcept {
    minCanvasScale_ = minimum;
    maxCanvasScale_ = maximum;
}

void AnchoredCanvasScrollView::setDocumentViewSize(Size size) {
    documentViewSize_ = size;
    updateScrollRanges();
}

Point AnchoredCanvasScrollView::visibleOrigin() const {
    return {double(horizontalScrollBar()->value()), double(verticalScrollBar()->value())};
}

Size AnchoredCanvasScrollView::visibleSize() const {
    return {double(viewport()->width()), double(viewport()->height())};
}

Point AnchoredCanvasScrollView::visibleCenter() const {
    const Point origin = visibleOrigin();
    const Size size = visibleSize();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

void AnchoredCanvasScrollView::scrollTo(Point origin) {
    horizontalScrollBar()->setValue(wholePoints(origin.x));
    verticalScrollBar()->setValue(wholePoints(origin.y));
}

void AnchoredCanvasScrollView::zoom(QPointF /*location*/, double factor) {
    const std::optional<double> scale = zoomedScale(canvasScale_, factor, minCanvasScale_, maxCanvasScale_);
    if (!scale) {
        return;
    }
    canvasScale_ = *scale;
    if (onScaleChanged) {
        onScaleChanged(*scale);
    }
}

void AnchoredCanvasScrollView::panBy(QSizeF delta) {
    const Point center = visibleCenter();
    scrollTo(clampedOrigin({center.x + delta.width(), center.y + delta.height()}));
}

Point AnchoredCanvasScrollView::clampedOrigin(Point center) const {
    return zentik::clampedOrigin(center, visibleSize(), documentViewSize_);
}

void AnchoredCanvasScrollView::handleWheel(QWheelEvent& event) {
    event.accept();
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        const double scrolled = event.pixelDelta().isNull()
                                    ? event.angleDelta().y() / 120.0 * pointsPerWheelNotch
                                    : double(event.pixelDelta().y());
        zoom(event.position(), std::exp(scrolled * zoomPerScrolledPoint));
        return;
    }
    QPointF delta = event.pixelDelta().isNull() ? QPointF(event.angleDelta()) / 120.0 *
                                                      QApplication::wheelScrollLines() * pointsPerScrolledLine
                                                : QPointF(event.pixelDelta());
    if ((event.modifiers() & Qt::ShiftModifier) && delta.x() == 0) {
        delta = QPointF(delta.y(), 0);
    }
    const Point origin = visibleOrigin();
    // A turn away from the user (positive delta) shows what lies above or to the left.
    scrollTo({origin.x - std::round(delta.x()), origin.y - std::round(delta.y())});
}

bool AnchoredCanvasScrollView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    // The hosting view handles its own input and painting; the base class would page-step on Ctrl+wheel.
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
        return false;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

void AnchoredCanvasScrollView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void AnchoredCanvasScrollView::wheelEvent(QWheelEvent* event) {
    handleWheel(*event);
}

void AnchoredCanvasScrollView::updateScrollRanges() {
    const int width = wholePoints(documentViewSize_.width);
    const int height = wholePoints(documentViewSize_.height);
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

} // namespace zentik
