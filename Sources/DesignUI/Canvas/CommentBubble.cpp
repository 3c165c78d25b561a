#include "DesignUI/Canvas/CommentBubble.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

constexpr int bubbleArrowHeight = 8;
constexpr double bubbleArrowHalfWidth = 9;
constexpr double bubbleCornerRadius = 12;
// The room kept between the bubble and the viewport's edges.
constexpr int bubbleViewportMargin = 4;
// The arrow keeps this far from the panel's rounded corners.
constexpr double bubbleArrowCornerClearance = bubbleCornerRadius + bubbleArrowHalfWidth;

} // namespace

CommentBubble::CommentBubble(QWidget& content, QWidget& viewport)
    : QWidget(&viewport), viewport_(viewport), layout_(new QVBoxLayout(this)) {
    layout_->setSpacing(0);
    layout_->addWidget(&content);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

void CommentBubble::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    setPalette(editorPalette(theme));
    update();
}

void CommentBubble::pointAt(const QRectF& pin) {
    const double roomAbove = pin.top() - bubbleViewportMargin;
    pointsDown_ = roomAbove >= sizeHint().height() || pin.bottom() + sizeHint().height() > viewport_.height();
    layout_->setContentsMargins(0, pointsDown_ ? 0 : bubbleArrowHeight, 0,
                                pointsDown_ ? bubbleArrowHeight : 0);
    const QSize size = sizeHint();
    // Held inside the viewport as doubles first: a pin far off screen lies beyond any int.
    const double maxX =
        std::max<double>(bubbleViewportMargin, viewport_.width() - size.width() - bubbleViewportMargin);
    const double maxY =
        std::max<double>(bubbleViewportMargin, viewport_.height() - size.height() - bubbleViewportMargin);
    const double top = pointsDown_ ? pin.top() - size.height() : pin.bottom();
    const int x = int(
        std::round(std::clamp(pin.center().x() - size.width() / 2.0, double(bubbleViewportMargin), maxX)));
    const int y = int(std::round(std::clamp(top, double(bubbleViewportMargin), maxY)));
    setGeometry(x, y, size.width(), size.height());
    const double tipX =
        std::clamp(pin.center().x() - x, bubbleArrowCornerClearance,
                   std::max(bubbleArrowCornerClearance, size.width() - bubbleArrowCornerClearance));
    arrowTip_ = QPointF(tipX, pointsDown_ ? size.height() : 0);
    update();
}

QRectF CommentBubble::panelRect() const {
    return QRectF(rect()).adjusted(0.5, pointsDown_ ? 0.5 : bubbleArrowHeight + 0.5, -0.5,
                                   pointsDown_ ? -bubbleArrowHeight - 0.5 : -0.5);
}

void CommentBubble::paintEvent(QPaintEvent* /*event*/) {
    const QRectF panel = panelRect();
    QPainterPath path;
    path.addRoundedRect(panel, bubbleCornerRadius, bubbleCornerRadius);
    const double edge = pointsDown_ ? panel.bottom() : panel.top();
    QPainterPath arrow;
    arrow.moveTo(arrowTip_.x() - bubbleArrowHalfWidth, edge);
    arrow.lineTo(arrowTip_);
    arrow.lineTo(arrowTip_.x() + bubbleArrowHalfWidth, edge);
    arrow.closeSubpath();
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
    hide();
    if (onClosed) {
        onClosed();
    }
}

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
