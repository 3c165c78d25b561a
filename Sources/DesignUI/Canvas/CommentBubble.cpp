/*
 * Hosts the content in a scroll area and paints one rounded shape with an arrow behind it. The
 * work meets in pointAt, which measures the content, asks commentBubblePlacement for a frame and
 * applies the answer to margins, scroll bar, geometry and arrow tip; paintEvent then reads the
 * stored side and tip. New kept-clear frames and layout changes in the content run pointAt again
 * with the stored pin, but only while the bubble is shown. pointAt does not show the bubble
 * itself.
 */
#include "DesignUI/Canvas/CommentBubble.hpp"

#include "DesignUI/Canvas/CommentBubblePlacement.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace zentik {

CommentBubble::CommentBubble(QWidget& content, QWidget& viewport)
    : QWidget(&viewport), content_(content), viewport_(viewport), layout_(new QVBoxLayout(this)),
      scrollArea_(new QScrollArea) {
    layout_->setSpacing(0);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
    // The scroll area takes ownership of the content and deletes it with itself, so the content
    // must live on the heap.
    scrollArea_->setWidget(&content);
    // The bubble paints the panel's surface; the scroll area and the panel show it through.
    content.setAutoFillBackground(false);
    scrollArea_->setAutoFillBackground(false);
    scrollArea_->viewport()->setAutoFillBackground(false);
    layout_->addWidget(scrollArea_);
    content.installEventFilter(this);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void CommentBubble::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    setPalette(editorPalette(theme));
    update();
}

void CommentBubble::keepClearOf(const std::vector<QRectF>& frames) {
    if (frames == keptClear_) {
        return;
    }
    // Stored even while the bubble is hidden, so the next pointAt takes the new frames into
    // account.
    keptClear_ = frames;
    if (isVisible()) {
        pointAt(pin_);
    }
}

void CommentBubble::pointAt(const QRectF& pin) {
    pin_ = pin;
    // A panel of a fixed size and no layout has no size hint, only its minimum.
    const QSize panel = content_.sizeHint().expandedTo(content_.minimumSize());
    CommentBubbleRequest request{.panel = {double(panel.width()), double(panel.height())},
                                 .pin = {pin.x(), pin.y(), pin.width(), pin.height()},
                                 .viewport = {double(viewport_.width()), double(viewport_.height())},
                                 .keptClear = {},
                                 .scrollBarWidth =
                                     double(scrollArea_->verticalScrollBar()->sizeHint().width())};
    for (const QRectF& frame : keptClear_) {
        request.keptClear.push_back({frame.x(), frame.y(), frame.width(), frame.height()});
    }
    const CommentBubblePlacement placed = commentBubblePlacement(request);
    pointsDown_ = placed.pointsDown;
    const auto arrowHeight = static_cast<int>(commentBubbleArrowHeight);
    // The arrow's strip is kept free on the side that faces the pin, so the panel never covers it.
    layout_->setContentsMargins(0, pointsDown_ ? 0 : arrowHeight, 0, pointsDown_ ? arrowHeight : 0);
    // The policy follows the placement: the frame is widened for the bar only when it scrolls, so
    // a bar at any other time would take width from the panel.
    scrollArea_->setVerticalScrollBarPolicy(placed.scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The placement gives whole points, so the casts cut nothing off.
    setGeometry(static_cast<int>(placed.frame.x), static_cast<int>(placed.frame.y),
                static_cast<int>(placed.frame.width), static_cast<int>(placed.frame.height));
    arrowTip_ = QPointF(placed.arrowTipX, pointsDown_ ? placed.frame.height : 0);
    update();
}

bool CommentBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &content_ && event->type() == QEvent::LayoutRequest && isVisible()) {
        pointAt(pin_);
    }
    // The base filter returns false, so the content still handles its own layout request.
    return QWidget::eventFilter(watched, event);
}

// The half point centres the one-point outline on pixels and keeps it inside the widget. A bubble
// 200 by 108 that points down gives a panel from 0.5, 0.5 to 199.5, 99.5, with the arrow below it.
QRectF CommentBubble::panelRect() const {
    return QRectF(rect()).adjusted(0.5, pointsDown_ ? 0.5 : commentBubbleArrowHeight + 0.5, -0.5,
                                   pointsDown_ ? -commentBubbleArrowHeight - 0.5 : -0.5);
}

void CommentBubble::paintEvent(QPaintEvent* /*event*/) {
    const QRectF panel = panelRect();
    QPainterPath path;
    path.addRoundedRect(panel, commentBubbleCornerRadius, commentBubbleCornerRadius);
    const double edge = pointsDown_ ? panel.bottom() : panel.top();
    QPainterPath arrow;
    arrow.moveTo(arrowTip_.x() - commentBubbleArrowHalfWidth, edge);
    arrow.lineTo(arrowTip_);
    arrow.lineTo(arrowTip_.x() + commentBubbleArrowHalfWidth, edge);
    arrow.closeSubpath();
    // Uniting the two shapes drops the line between them, so the outline runs round panel and
    // arrow as one.
    path = path.united(arrow);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(theme_.hairline()), 1));
    painter.setBrush(toQColor(theme_.rightColumnSurface()));
    painter.drawPath(path);
}

void CommentBubble::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Hidden before the callback runs, so onClosed already finds the bubble closed.
    hide();
    if (onClosed) {
        onClosed();
    }
}

void CommentBubble::wheelEvent(QWheelEvent* event) {
    event->accept();
}

// QWidget's own handler would ignore the press, and Qt would then offer it to the parent, the
// viewport.
void CommentBubble::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void CommentBubble::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CommentBubble::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace zentik
