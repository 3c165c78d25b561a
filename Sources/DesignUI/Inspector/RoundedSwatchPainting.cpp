/*
 * Paints a rounded box in two passes, the fill first and the outline over it, and leaves the
 * painter's state as it found it.
 */
#include "DesignUI/Inspector/RoundedSwatchPainting.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace zentik {

void paintRoundedSwatch(QPainter& painter, const QRectF& box, qreal radius, const QBrush& fill,
                        const QColor& outline, qreal outlineWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    painter.fillPath(shape, fill);
    const qreal inset = outlineWidth / 2;
    const QRectF line = box.adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(outline, outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, radius - inset, radius - inset);
    painter.restore();
}

} // namespace zentik
