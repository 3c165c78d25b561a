#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace zentik {

// The canvas's stand-in for a popover: a child of the canvas's viewport holding one panel, with an arrow to
// the pin it belongs to. It stands above the pin, with the arrow on the pin's top edge, or below it when the
// viewport has no room above, and always inside the viewport and clear of the canvas's controls over it. A
// panel too tall for either side takes the side with more room and scrolls there, so the bubble never covers
// its own pin. Escape closes it; the wheel over it scrolls it, never the canvas.
class CommentBubble final : public QWidget {
    Q_OBJECT

  public:
    CommentBubble(QWidget& content, QWidget& viewport);

    // Called after the bubble closed itself (Escape).
    std::function<void()> onClosed;

    void setTheme(const DesignEditorTheme& theme);
    // Places the bubble for a pin occupying `pin` in the viewport's coordinates.
    void pointAt(const QRectF& pin);
    // Frames over the viewport, in its coordinates, that the bubble keeps clear of (the zoom control, the
    // tool dock, the coordinate readout); a shown bubble is placed again.
    void keepClearOf(const std::vector<QRectF>& frames);
    bool pointsDown() const noexcept { return pointsDown_; }
    QPointF arrowTip() const noexcept { return arrowTip_; }
    QScrollArea& scrollArea() const noexcept { return *scrollArea_; }

  protected:
    // A panel that grows or shrinks (a reply added) is placed again at the same pin.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A wheel turn the panel does not take (at the end of its scroll, or with nothing to scroll) stays with
    // the bubble: scrolling the canvas under it would move its pin away.
    void wheelEvent(QWheelEvent* event) override;
    // Presses on the bubble stay with it, never reaching the canvas under it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QRectF panelRect() const;

    QWidget& content_;
    QWidget& viewport_;
    QVBoxLayout* layout_;
    QScrollArea* scrollArea_;
    // The pin last pointed at, in the viewport's coordinates.
    QRectF pin_;
    std::vector<QRectF> keptClear_;
    DesignEditorTheme theme_;
    // Whether the bubble stands above its pin, the arrow pointing down at it.
    bool pointsDown_ = true;
    // Where the arrow's tip touches the pin, in the bubble's coordinates.
    QPointF arrowTip_;
};

} // namespace zentik
