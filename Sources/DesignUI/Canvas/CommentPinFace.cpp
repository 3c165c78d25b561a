/*
 * Paints one pin around a given centre, back to front: the selection glow, the drop shadow, the
 * filled disc, the symbol, the white outline and last the selection ring. `selectionRingWidth`
 * alone decides whether the pin counts as selected, and it gates both glow and ring. The painter's
 * state is saved first and restored at the end, so the pens, brushes and hints set here do not
 * reach the caller.
 */
#include "DesignUI/Canvas/CommentPinFace.hpp"

#include "DesignUI/Canvas/CommentPinGeometry.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QPainter>

namespace zentik {

namespace {

constexpr double pinShadowBlur = 7;
constexpr double pinShadowOffsetY = 3;
constexpr double pinShadowOpacity = 0.25;
constexpr double pinGlowBlur = 12;
constexpr double pinGlowOpacity = 0.32;
constexpr double pinOutlineWidth = 2;
constexpr double pinOutlineOpacity = 0.92;
constexpr int pinSymbolSize = 9;

} // namespace

void CommentPinFace::paint(QPainter& painter, QPointF center) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = diameter / 2;
    if (selectionRingWidth) {
        QColor glow = accent;
        glow.setAlphaF(float(pinGlowOpacity));
        paintDiscShadow(painter, center, diameter + 2 * commentPinRingOutset, pinGlowBlur, 0, glow);
    }
    paintDiscShadow(painter, center, diameter, pinShadowBlur, pinShadowOffsetY,
                    QColor::fromRgbF(0, 0, 0, float(pinShadowOpacity)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(center, radius, radius);

    // The symbol is requested at the target's pixel density, so that it fits a scaled display; a
    // painter without a device counts as 1.
    const qreal deviceScale = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
    const QPixmap symbolPixmap =
        SymbolIcons::pixmap(symbol, pinSymbolSize, Qt::white, SymbolVariant::plain, deviceScale);
    painter.drawPixmap(QPointF(center.x() - pinSymbolSize / 2.0, center.y() - pinSymbolSize / 2.0),
                       symbolPixmap);

    // Both outlines are stroked along their circles, half of the width on either side.
    painter.setBrush(Qt::NoBrush);
    // At diameter 22 the 2 wide pen covers radii 10 to 12.
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, float(pinOutlineOpacity)), pinOutlineWidth));
    painter.drawEllipse(center, radius, radius);
    if (selectionRingWidth) {
        const double ringRadius = radius + commentPinRingOutset;
        painter.setPen(QPen(accent, *selectionRingWidth));
        painter.drawEllipse(center, ringRadius, ringRadius);
    }
    painter.restore();
}

} // namespace zentik
