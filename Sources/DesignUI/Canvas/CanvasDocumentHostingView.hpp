#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasModifierKeys.hpp"
#include "DesignUI/Canvas/CanvasAccessibility.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"
#include "DesignUI/Canvas/ResizeHandleHitTarget.hpp"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zentik {

class AnchoredCanvasScrollView;

// What the hosting view reports, every point a page point. One that is not set is skipped.
struct CanvasHostingCallbacks {
    // A press (start = current) and every drag step of the primary button, with the keys held at that event.
    std::function<void(Point start, Point current, CanvasModifierKeys)> onPointerChanged;
    std::function<void(Point start, Point end, CanvasModifierKeys)> onPointerEnded;
    std::function<void(Point)> onDoubleClick;
    // Every move while the window is active, and first thing on every primary drag and release.
    std::function<void(Point)> onCursorMoved;
    std::function<void()> onCursorExited;
    // A press inside a resize target (start = current), then every drag step of that resize.
    std::function<void(const NodeID&, ResizeHandle, Point start, Point current)> onResizeChanged;
    std::function<void(const NodeID&, ResizeHandle, Point start, Point end)> onResizeEnded;
    // Backspace or Delete.
    std::function<void()> onDeleteSelection;
    // A context menu asked for at the page point; `screen` is where it opens.
    std::function<void(Point, QPoint screen)> onContextMenu;
};

// The viewport of the canvas's scroll area: it paints the surface, offset by the scroll position, and turns
// mouse, key, wheel and pinch events into page points and callbacks. Every primary press is the canvas's.
class CanvasDocumentHostingView final : public QWidget, public PaintedItemsSource {
    Q_OBJECT

  public:
    using ContentPainter = std::function<void(QPainter&, const QRectF& exposedDocumentViewRect)>;

    explicit CanvasDocumentHostingView(AnchoredCanvasScrollView* scrollView);

    // Where page point (0, 0) lies on the surface, and the view points per page point.
    void setPageOrigin(Point origin) noexcept { pageOrigin_ = origin; }
    Point pageOrigin() const noexcept { return pageOrigin_; }
    void setDocumentScale(double scale) noexcept { documentScale_ = scale; }
    double documentScale() const noexcept { return documentScale_; }
    void setResizeHandleTargets(std::vector<ResizeHandleHitTarget> targets) {
        resizeHandleTargets_ = std::move(targets);
    }
    // The crop knob of the selected image, none without one: presses in it reach it before the resize
    // targets and the canvas gesture, and its drag reports translations on the scrolled surface.
    void setImageCropKnob(std::optional<ImageCropKnob> knob) { imageCropKnob_ = std::move(knob); }
    void setCallbacks(CanvasHostingCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    // With the Hand tool a primary drag pans as a middle drag does, and reaches no canvas gesture.
    void setPansWithPrimaryButton(bool pans);
    bool pansWithPrimaryButton() const noexcept { return pansWithPrimaryButton_; }
    // Paints the surface, in surface coordinates.
    void setContentPainter(ContentPainter painter) { contentPainter_ = std::move(painter); }

    // Lists what the content painter paints for assistive technology, in this widget's coordinates.
    void setPaintedItemsSource(std::function<std::vector<CanvasAccessibleItem>()> items) {
        paintedItems_ = std::move(items);
    }
    std::vector<CanvasAccessibleItem> paintedItems() const override {
        return paintedItems_ ? paintedItems_() : std::vector<CanvasAccessibleItem>{};
    }

    // The page point under a position in this widget.
    Point pagePoint(QPointF position) const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    struct ActiveResize {
        NodeID nodeId;
        ResizeHandle handle;
        Point start;
    };

    // A middle press starts a pan and a press of another button than the primary one is passed on: true
    // then. A primary press takes the keyboard focus.
    bool tookNonPrimaryPress(QMouseEvent& event);
    // A primary press with the Hand tool starts a pan: true then.
    bool tookPanPress(QMouseEvent& event);
    void startPan(QPointF position, Qt::MouseButton button);
    void showPanCursor();
    // Starts a crop drag when the press lands in the knob: true then.
    bool tookImageCropPress(QPointF position, Point point);
    // The translation on the scrolled surface from the crop drag's press to `position`.
    Size imageCropTranslation(QPointF position) const;
    void reportCursor(Point point) const;

    AnchoredCanvasScrollView* scrollView_;
    Point pageOrigin_;
    double documentScale_ = 1.0;
    std::vector<ResizeHandleHitTarget> resizeHandleTargets_;
    CanvasHostingCallbacks callbacks_;
    ContentPainter contentPainter_;
    std::function<std::vector<CanvasAccessibleItem>()> paintedItems_;
    std::optional<ActiveResize> activeResize_;
    std::optional<ImageCropKnob> imageCropKnob_;
    // The knob's callbacks as the press found them, and where on the surface it came.
    struct ActiveImageCrop {
        ImageCropHandleCallbacks callbacks;
        QPointF start;
    };
    std::optional<ActiveImageCrop> activeImageCrop_;
    std::optional<Point> pointerStartPagePoint_;
    // The last position of a pan, while one lasts, and the button that drags it.
    std::optional<QPointF> panPosition_;
    Qt::MouseButton panButton_ = Qt::MiddleButton;
    bool pansWithPrimaryButton_ = false;
};

} // namespace zentik
