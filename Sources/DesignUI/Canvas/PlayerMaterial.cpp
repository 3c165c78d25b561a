/*
 * Paints a flat rounded plate with a one-point outline, filled and stroked in a single call from
 * the colours held at that moment.
 */
#include "DesignUI/Canvas/PlayerMaterial.hpp"

#include <QPainter>

#include <algorithm>

namespace zentik {

PlayerMaterial::PlayerMaterial(QColor fill, QColor hairline, std::optional<double> cornerRadius,
                               QWidget* parent)
    : QWidget(parent), fill_(fill), hairline_(hairline), cornerRadius_(cornerRadius) {}

void PlayerMaterial::setColors(QColor fill, QColor hairline) {
    fill_ = fill;
    hairline_ = hairline;
    update();
}

void PlayerMaterial::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so half a point of inset keeps the whole hairline inside the
    // widget.
    const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A 200 x 40 capsule has an inside of 199 x 39 and so a radius of 19.5.
    const double radius = cornerRadius_.value_or(std::min(inside.width(), inside.height()) / 2);
    painter.setPen(QPen(hairline_, 1));
    painter.setBrush(fill_);
    painter.drawRoundedRect(inside, radius, radius);
}

} // namespace zentik
