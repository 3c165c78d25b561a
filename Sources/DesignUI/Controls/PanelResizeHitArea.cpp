/*
 * Turns a press, its movement and its release on a narrow strip into callbacks, and fades a line
 * in and out beside them. pressX_ is the whole drag state: a press sets it, moves read it, the
 * release clears it. Hover and drag changes both go through showIndicator, which animates
 * indicator_ towards a target, and paintEvent draws whatever indicator_ holds.
 */
#include "DesignUI/Controls/PanelResizeHitArea.hpp"

#include "DesignUI/Services/Motion.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace zentik {

PanelResizeHitArea::PanelResizeHitArea(PanelResizeSide side, const DesignEditorTheme& theme,
                                       std::function<void(double translation)> onChanged,
                                       std::function<void()> onEnded, QWidget* parent)
    : QWidget(parent), side_(side), theme_(theme), onChanged_(std::move(onChanged)),
      onEnded_(std::move(onEnded)) {
    setObjectName(side == PanelResizeSide::left ? QStringLiteral("leftResizeStrip")
                                                : QStringLiteral("rightResizeStrip"));
    setFixedWidth(stripWidth);
    setCursor(Qt::SplitHCursor);
    setToolTip(side == PanelResizeSide::left ? QStringLiteral("Resize project panel")
                                             : QStringLiteral("Resize work panel"));
    setAttribute(Qt::WA_Hover);
    indicatorAnimation_.setDuration(80);
    indicatorAnimation_.setEasingCurve(QEasingCurve::OutQuad);
    // Opacity and width travel as one point, so a single animation interpolates both.
    connect(&indicatorAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        indicator_ = value.toPointF();
        update();
    });
}

void PanelResizeHitArea::setTheme(const DesignEditorTheme& theme) {
    theme_ = theme;
    update();
}

void PanelResizeHitArea::setHovering(bool isHovering) {
    isHovering_ = isHovering;
    showIndicator();
}

void PanelResizeHitArea::showIndicator() {
    // Hovered alone gives (0.85, 1), dragged gives (0.85, 2) even with the pointer off the strip,
    // and neither gives (0, 1).
    const QPointF target(isHovering_ || isDragging() ? indicatorOpacity : 0.0, isDragging() ? 2.0 : 1.0);
    // Equality alone is not enough: if the pointer leaves before the first step, indicator_ still
    // equals the target while the animation heads for 0.85, and it must be turned round.
    if (target == indicator_ && indicatorAnimation_.state() != QAbstractAnimation::Running) {
        return;
    }
    indicatorAnimation_.stop();
    // Starts from the value drawn now, so an interrupted fade does not jump.
    indicatorAnimation_.setStartValue(indicator_);
    indicatorAnimation_.setEndValue(target);
    Motion::start(indicatorAnimation_);
}

void PanelResizeHitArea::paintEvent(QPaintEvent* /*event*/) {
    if (indicator_.x() <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setOpacity(indicator_.x());
    const double lineWidth = indicator_.y();
    // On the column's edge: the strip's trailing edge on the left, its leading edge on the right.
    const double x = side_ == PanelResizeSide::left ? width() - lineWidth : 0.0;
    painter.fillRect(QRectF(x, 0, lineWidth, height()), toQColor(theme_.accent()));
}

void PanelResizeHitArea::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovering(true);
}

void PanelResizeHitArea::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovering(false);
}

void PanelResizeHitArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressX_ = event->globalPosition().x();
    // Needs pressX_ set first, as isDragging reads it.
    showIndicator();
    if (onChanged_) {
        onChanged_(0);
    }
}

void PanelResizeHitArea::mouseMoveEvent(QMouseEvent* event) {
    if (!pressX_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    if (onChanged_) {
        // Pressed at 300 and now at 288 reports -12, whatever earlier moves reported.
        onChanged_(event->globalPosition().x() - *pressX_);
    }
}

void PanelResizeHitArea::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressX_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared first, so showIndicator and onEnded_ find the drag over.
    pressX_.reset();
    showIndicator();
    if (onEnded_) {
        onEnded_();
    }
}

} // namespace zentik
