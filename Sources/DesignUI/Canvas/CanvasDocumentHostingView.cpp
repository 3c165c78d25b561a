/*
 * Handles input and painting for the canvas viewport. Widget positions become surface points by
 * adding the scroll view's visible origin, then page points by undoing the page origin and scale.
 * A primary press is offered in turn to panning, the crop knob, the resize targets and the canvas
 * gesture, and the one that takes it records its state in an optional member. Moves and releases
 * test those members in the same order to choose the callback for the rest of the drag. The
 * release clears the state; a primary drag or release that finds none set is ignored.
 */
#include "DesignUI/Canvas/CanvasDocumentHostingView.hpp"

#include "DesignUI/Canvas/AnchoredCanvasScrollView.hpp"
#include "DesignUI/Canvas/CanvasCallbacks.hpp"
#include "DesignUI/Canvas/CanvasDocumentGeometry.hpp"
#include "DesignUI/Services/CanvasModifierKeyMapping.hpp"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>

namespace zentik {

namespace {

// Backspace is the Delete key of other keyboards; Delete is the forward delete.
bool isDeleteKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
}

} // namespace

CanvasDocumentHostingView::CanvasDocumentHostingView(AnchoredCanvasScrollView* scrollView)
    : QWidget(scrollView), scrollView_(scrollView) {
    // Without tracking, Qt sends moves only while a button is down, and the cursor would not be
    // reported while hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The canvas's backdrop shows through around the page, and a render of this view alone paints no
    // window colour under the tiles that then cover it.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    installPaintedItemsAccessibility();
}

Point CanvasDocumentHostingView::pagePoint(QPointF position) const {
    // With the view scrolled to x 500, a page origin of 400 and a scale of 2, position 100 is
    // surface x 600 and page x 100.
    const Point origin = scrollView_->visibleOrigin();
    return zentik::pagePoint({position.x() + origin.x, position.y() + origin.y}, pageOrigin_, documentScale_);
}

bool CanvasDocumentHostingView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isDeleteKey(*static_cast<QKeyEvent*>(event))) {
        // The keys come here as key presses, so a window shortcut on them (the Edit menu's Delete) never
        // fires a second time for the same press.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The knob's rectangle is in page points, so the help position is converted before the
        // test. Elsewhere the event goes on to QWidget.
        if (imageCropKnob_ && imageCropKnob_->rect.contains(pagePoint(help->pos()))) {
            QToolTip::showText(help->globalPos(), QStringLiteral("Drag to crop image"), this);
            return true;
        }
    }
    if (event->type() == QEvent::NativeGesture) {
        const auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative change, so 0.1 is passed on as the factor 1.1 and
            // -0.1 as 0.9.
            scrollView_->zoom(gesture->position(), 1 + gesture->value());
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void CanvasDocumentHostingView::paintEvent(QPaintEvent* event) {
    if (!contentPainter_) {
        return;
    }
    const Point origin = scrollView_->visibleOrigin();
    QPainter painter(this);
    // Lets the content painter work in surface coordinates: with an origin of 500, surface x 600
    // lands on widget x 100. The exposed rectangle is moved the opposite way to match.
    painter.translate(-origin.x, -origin.y);
    contentPainter_(painter, QRectF(event->rect()).translated(origin.x, origin.y));
}

void CanvasDocumentHostingView::setPansWithPrimaryButton(bool pans) {
    if (pans == pansWithPrimaryButton_) {
        return;
    }
    pansWithPrimaryButton_ = pans;
    // Only a pan held by the primary button depends on the Hand tool, so a middle pan goes on. The
    // rest of the stopped drag reports no canvas gesture, because its press stored no start point.
    if (!pans && panPosition_ && panButton_ == Qt::LeftButton) {
        panPosition_.reset();
    }
    showPanCursor();
}

void CanvasDocumentHostingView::startPan(QPointF position, Qt::MouseButton button) {
    panPosition_ = position;
    panButton_ = button;
    showPanCursor();
}

void CanvasDocumentHostingView::showPanCursor() {
    // A running pan wins over the open hand of the tool, so this has to be called whenever either
    // state changes.
    if (panPosition_) {
        setCursor(Qt::ClosedHandCursor);
    } else if (pansWithPrimaryButton_) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
    }
}

bool CanvasDocumentHostingView::tookNonPrimaryPress(QMouseEvent& event) {
    if (event.button() == Qt::MiddleButton) {
        startPan(event.position(), Qt::MiddleButton);
        return true;
    }
    if (event.button() != Qt::LeftButton) {
        // An ignored press goes on to the parent widget; true still tells the caller to do nothing
        // more with it.
        event.ignore();
        return true;
    }
    setFocus(Qt::MouseFocusReason);
    return false;
}

bool CanvasDocumentHostingView::tookPanPress(QMouseEvent& event) {
    if (!pansWithPrimaryButton_) {
        return false;
    }
    startPan(event.position(), Qt::LeftButton);
    return true;
}

void CanvasDocumentHostingView::mousePressEvent(QMouseEvent* event) {
    // The order matters: the first call gives the view keyboard focus on a primary press and
    // returns false, so the view has focus even when the second call then starts a pan.
    if (tookNonPrimaryPress(*event) || tookPanPress(*event)) {
        return;
    }
    const Point point = pagePoint(event->position());
    if (tookImageCropPress(event->position(), point)) {
        return;
    }
    if (const std::optional<ResizeHandleHitTarget> target = hitResizeTarget(resizeHandleTargets_, point)) {
        // The node, handle and start point are kept from the press, so the drag does not depend on
        // the target list, which may be replaced before the release.
        activeResize_ = ActiveResize{target->nodeId, target->handle, point};
        if (callbacks_.onResizeChanged) {
            callbacks_.onResizeChanged(target->nodeId, target->handle, point, point);
        }
        return;
    }
    // Stored even when no callback is set; later drag steps and the release count as a canvas
    // gesture only while this point exists.
    pointerStartPagePoint_ = point;
    if (callbacks_.onPointerChanged) {
        callbacks_.onPointerChanged(point, point, canvasModifierKeys(event->modifiers()));
    }
}

bool CanvasDocumentHostingView::tookImageCropPress(QPointF position, Point point) {
    if (!imageCropKnob_ || !imageCropKnob_->rect.contains(point)) {
        return false;
    }
    // The start is kept on the surface, not in the widget, so scrolling during the drag counts
    // towards the translation. The callbacks are copied, so the drag keeps them even if the knob
    // is replaced or removed meanwhile.
    const Point origin = scrollView_->visibleOrigin();
    activeImageCrop_ = ActiveImageCrop{imageCropKnob_->callbacks, position + QPointF(origin.x, origin.y)};
    // The drag starts on the press.
    callIfSet(activeImageCrop_->callbacks.onChanged, Size{0, 0});
    return true;
}

// Needs a crop drag under way. The result is in view points, not divided by the scale: a press at
// x 100 with origin 300 starts at 400, and position 120 with origin 350 then gives 70.
Size CanvasDocumentHostingView::imageCropTranslation(QPointF position) const {
    const Point origin = scrollView_->visibleOrigin();
    const QPointF moved = position + QPointF(origin.x, origin.y) - activeImageCrop_->start;
    return {moved.x(), moved.y()};
}

void CanvasDocumentHostingView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click starts no gesture, so the drags and the release after it are not
    // reported as one.
    if (tookNonPrimaryPress(*event) || tookPanPress(*event)) {
        return;
    }
    if (callbacks_.onDoubleClick) {
        callbacks_.onDoubleClick(pagePoint(event->position()));
    }
}

void CanvasDocumentHostingView::mouseMoveEvent(QMouseEvent* event) {
    if (panPosition_ && (event->buttons() & panButton_)) {
        const QPointF moved = event->position() - *panPosition_;
        // Moved on at each step so that the next one pans only by the distance since this one.
        panPosition_ = event->position();
        // The content follows the pointer.
        scrollView_->panBy(QSizeF(-moved.x(), -moved.y()));
        return;
    }
    const Point point = pagePoint(event->position());
    if (!(event->buttons() & Qt::LeftButton)) {
        if (isActiveWindow()) {
            reportCursor(point);
        }
        return;
    }
    reportCursor(point);
    if (activeImageCrop_) {
        callIfSet(activeImageCrop_->callbacks.onChanged, imageCropTranslation(event->position()));
        return;
    }
    if (activeResize_) {
        if (callbacks_.onResizeChanged) {
            callbacks_.onResizeChanged(activeResize_->nodeId, activeResize_->handle, activeResize_->start,
                                       point);
        }
        return;
    }
    // No start point exists after the second press of a double click, or after a primary pan that
    // ended with a change of tool.
    if (!pointerStartPagePoint_) {
        event->ignore();
        return;
    }
    if (callbacks_.onPointerChanged) {
        callbacks_.onPointerChanged(*pointerStartPagePoint_, point, canvasModifierKeys(event->modifiers()));
    }
}

void CanvasDocumentHostingView::mouseReleaseEvent(QMouseEvent* event) {
    // Tested first, so the release that ends a pan reports neither a cursor position nor the end
    // of a gesture.
    if (panPosition_ && event->button() == panButton_) {
        panPosition_.reset();
        showPanCursor();
        return;
    }
    // Reached, for example, when a primary press with the Hand tool took the pan over from the
    // middle button; that pan goes on.
    if (event->button() == Qt::MiddleButton) {
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const Point point = pagePoint(event->position());
    reportCursor(point);
    if (activeImageCrop_) {
        // The translation has to be computed before the reset, since it reads the drag's start.
        // The state is cleared before the callback runs, so code called from there finds no crop
        // drag under way.
        const Size translation = imageCropTranslation(event->position());
        const ImageCropHandleCallbacks callbacks = std::move(activeImageCrop_->callbacks);
        activeImageCrop_.reset();
        callIfSet(callbacks.onEnded, translation);
        return;
    }
    if (activeResize_) {
        // Copied out and cleared before the callback, as for the crop drag.
        const ActiveResize resize = *activeResize_;
        activeResize_.reset();
        if (callbacks_.onResizeEnded) {
            callbacks_.onResizeEnded(resize.nodeId, resize.handle, resize.start, point);
        }
        return;
    }
    if (!pointerStartPagePoint_) {
        event->ignore();
        return;
    }
    const Point start = *pointerStartPagePoint_;
    pointerStartPagePoint_.reset();
    if (callbacks_.onPointerEnded) {
        callbacks_.onPointerEnded(start, point, canvasModifierKeys(event->modifiers()));
    }
}

void CanvasDocumentHostingView::leaveEvent(QEvent* /*event*/) {
    if (callbacks_.onCursorExited) {
        callbacks_.onCursorExited();
    }
}

void CanvasDocumentHostingView::keyPressEvent(QKeyEvent* event) {
    // Other keys are ignored so that Qt offers them to the parent widget.
    if (!isDeleteKey(*event)) {
        event->ignore();
        return;
    }
    // Consumed even without a handler, so the keys never reach anything behind the canvas.
    if (callbacks_.onDeleteSelection) {
        callbacks_.onDeleteSelection();
    }
}

void CanvasDocumentHostingView::wheelEvent(QWheelEvent* event) {
    scrollView_->handleWheel(*event);
}

void CanvasDocumentHostingView::contextMenuEvent(QContextMenuEvent* event) {
    // Without a handler the event is left for the parent widget.
    if (!callbacks_.onContextMenu) {
        event->ignore();
        return;
    }
    callbacks_.onContextMenu(pagePoint(event->pos()), event->globalPos());
}

void CanvasDocumentHostingView::reportCursor(Point point) const {
    if (callbacks_.onCursorMoved) {
        callbacks_.onCursorMoved(point);
    }
}

} // namespace zentik
