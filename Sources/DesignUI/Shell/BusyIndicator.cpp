/*
 * Draws a ring of ticks whose brightest one goes round once a second while the widget is shown.
 * Showing starts an endless animation and hiding stops it; its values set leadingTick_, from which
 * painting derives each tick's opacity. With motion off, Motion stops the animation at once, so
 * the ring stays still and isSpinning returns false.
 */
#include "DesignUI/Shell/BusyIndicator.hpp"

#include "DesignUI/Services/Motion.hpp"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentik {

namespace {

constexpr int turnMilliseconds = 1000;
// The ticks behind the leading one fade to this opacity.
constexpr double trailingTickOpacity = 0.25;

} // namespace

BusyIndicator::BusyIndicator(int diameter, QWidget* parent)
    : QWidget(parent), turning_(new QVariantAnimation(this)) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turning_->setStartValue(0);
    turning_->setEndValue(tickCount);
    turning_->setDuration(turnMilliseconds);
    turning_->setLoopCount(-1);
    connect(turning_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The end value tickCount wraps to 0, the same tick the next loop starts on.
        const int tick = value.toInt() % tickCount;
        if (tick != leadingTick_) {
            leadingTick_ = tick;
            update();
        }
    });
}

bool BusyIndicator::isSpinning() const {
    return turning_->state() == QAbstractAnimation::Running;
}

void BusyIndicator::showEvent(QShowEvent* /*event*/) {
    Motion::start(*turning_);
}

void BusyIndicator::hideEvent(QHideEvent* /*event*/) {
    turning_->stop();
}

void BusyIndicator::paintEvent(QPaintEvent* /*event*/) {
    const double radius = std::min(width(), height()) / 2.0;
    const double tickWidth = std::max(1.5, radius * 0.2);
    // Half the pen's width is left for the round cap, which would otherwise be cut off at the
    // edge: a diameter of 20 gives radius 10, width 2 and outer 9.
    const double outer = radius - tickWidth / 2;
    const double inner = radius * 0.5;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // Busy buttons are disabled, and the spinner still reads as clearly as their text would when enabled.
    QColor colour = palette().color(QPalette::Active, QPalette::WindowText);
    for (int tick = 0; tick < tickCount; ++tick) {
        // How many steps this tick lies behind the leading one.
        const int behind = (leadingTick_ - tick + tickCount) % tickCount;
        // The leading tick gets 1.0 and the one furthest behind, at tickCount - 1 steps, gets
        // 0.25.
        colour.setAlphaF(static_cast<float>(1.0 - (1.0 - trailingTickOpacity) * behind / (tickCount - 1)));
        painter.setPen(QPen(colour, tickWidth, Qt::SolidLine, Qt::RoundCap));
        const double angle = 2 * std::numbers::pi * tick / tickCount;
        // Widget y grows downwards, so angle 0 points up and larger angles go clockwise.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(direction * inner, direction * outer);
    }
}

} // namespace zentik
