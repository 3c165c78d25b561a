#include "DesignUI/Canvas/CommentBubble.hpp"

#include "DesignUI/Theme/EditorPalette.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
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
// However little room the pin leaves, a bubble this high shows enough of its panel to scroll.
constexpr double bubbleLeastHeight = 96;
// The arrow keeps this far from the panel's rounded corners.
constexpr double bubbleArrowCornerClearance = bubbleCornerRadius + bubbleArrowHalfWidth;

} // namespace

CommentBubble::CommentBubble(QWidget& content, QWidget& viewport)
    : QWidget(&viewport), content_(content), viewport_(viewport), layout_(new QVBoxLayout(this)),
      scrollArea_(new QScrollArea) {
    layout_->setSpacing(0);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidgetResizable(true);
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

void CommentBubble::pointAt(const QRectF& pin) {
    pin_ = pin;
    // A panel of a fixed size and no layout has no size hint, only its minimum.
    const QSize panel = content_.sizeHint().expandedTo(content_.minimumSize());
    const double wholeHeight = panel.height() + bubbleArrowHeight;
    const double roomAbove = pin.top() - bubbleViewportMargin;
    const double roomBelow = viewport_.height() - bubbleViewportMargin - pin.bottom();
    pointsDown_ = roomAbove >= wholeHeight || (roomBelow < wholeHeight && roomAbove >= roomBelow);
    layout_->setContentsMargins(0, pointsDown_ ? 0 : bubbleArrowHeight, 0,
                                pointsDown_ ? bubbleArrowHeight : 0);
    // Shorter than the panel only where the side's room ends; never so short that nothing of it shows.
    const double room = pointsDown_ ? roomAbove : roomBelow;
    const double height = std::clamp(room, std::min(wholeHeight, bubbleLeastHeight), wholeHeight);
    const bool scrolls = height < wholeHeight;
    scrollArea_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int scrollBarWidth = scrolls ? scrollArea_->verticalScrollBar()->sizeHint().width() : 0;
    const QSize size(panel.width() + scrollBarWidth, static_cast<int>(std::floor(height)));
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

bool CommentBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &content_ && event->type() == QEvent::LayoutRequest && isVisible()) {
        pointAt(pin_);
    }
    return QWidget::eventFilter(watched, event);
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
