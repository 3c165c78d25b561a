#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignUI/Canvas/CanvasScale.hpp"

#include <QAbstractScrollArea>

#include <functional>

class QWheelEvent;

namespace zentik {

class CanvasDocumentHostingView;

// The canvas's scroll area: it owns the live zoom and its limits, zooms on Ctrl- or Meta-wheel and pinch,
// scrolls the surface of the hosting view (its viewport) in whole points, and pans. Zooming never scrolls by
// itself: the canvas keeps the visible centre when it applies a new scale.
class AnchoredCanvasScrollView final : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit AnchoredCanvasScrollView(QWidget* parent = nullptr);

    CanvasDocumentHostingView& hostingView() const noexcept { return *hostingView_; }

    // Raised by zoom() after the live scale changed, with the new scale.
    std::function<void(double)> onScaleChanged;

    double canvasScale() const noexcept { return canvasScale_; }
    void setCanvasScale(double scale) noexcept { canvasScale_ = scale; }
    double minCanvasScale() const noexcept { return minCanvasScale_; }
    double maxCanvasScale() const noexcept { return maxCanvasScale_; }
    void setCanvasScaleLimits(double minimum, double maximum) noexcept;

    // The scrollable surface's size in view points; the scroll ranges follow it.
    Size documentViewSize() const noexcept { return documentViewSize_; }
    void setDocumentViewSize(Size size);

    // The visible area of the surface: its origin (the scroll values) and size.
    Point visibleOrigin() const;
    Size visibleSize() const;
    Point visibleCenter() const;
    void scrollTo(Point origin);

    // Multiplies the live scale by `factor` (held to 0.1...10) within the limits, exactly 1 near 1; reports
    // a change above 0.0001 through onScaleChanged. The location does not take part.
    void zoom(QPointF location, double factor);
    // Moves the visible centre by `delta` view points, within the surface.
    void panBy(QSizeF delta);
    // The origin that shows `center` in the middle of the visible area, within the surface.
    Point clampedOrigin(Point center) const;
    // A wheel turn over the canvas: Ctrl or Meta zooms (and never scrolls), otherwise it scrolls, Shift
    // turning a vertical turn into a horizontal scroll.
    void handleWheel(QWheelEvent& event);

  protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void updateScrollRanges();

    CanvasDocumentHostingView* hostingView_;
    double canvasScale_ = 1.0;
    double minCanvasScale_ = minimumCanvasScale;
    double maxCanvasScale_ = maximumCanvasScale;
    Size documentViewSize_;
};

} // namespace zentik
