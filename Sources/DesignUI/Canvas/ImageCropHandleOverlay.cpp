/*
 * Paints the crop handle from back to front: the dashed outline, the knob's shadow, its disc, then
 * the symbol, so each covers what lies under it. The painter's state is saved and restored around
 * the whole.
 */
#include "DesignUI/Canvas/ImageCropHandleOverlay.hpp"

#include "DesignUI/Canvas/GestureOverlays.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"
#include "DesignUI/Canvas/StyleEffects.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace zentik {

void ImageCropHandleOverlay::paint(QPainter& painter) const {
    if (!frame.isFinite()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor outline = accent;
    // Multiplied with the accent's own alpha, so a translucent accent stays translucent: 0.8 gives
    // 0.8 * 0.75 = 0.6.
    outline.setAlphaF(float(accent.alphaF() * outlineOpacity));
    QPainterPath path;
    path.addRoundedRect(QRectF(frame.x, frame.y, frame.width, frame.height), outlineRadius, outlineRadius);
    painter.strokePath(path, dashedPen(outline, {outlineWidth, outlineDash, outlineGap}));

    const QPointF centre(frame.x + frame.width / 2, frame.y + frame.height / 2);
    const double side = imageCropKnobSide(scale);
    paintDiscShadow(painter, centre, side, shadowBlur, shadowOffsetY,
                    QColor::fromRgbF(0, 0, 0, float(shadowOpacity)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(centre, side / 2, side / 2);
    const qreal deviceScale = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
    // The pixmap is placed by its top left corner, half the symbol's size (7 points) up and left
    // of the centre.
    painter.drawPixmap(
        centre - QPointF(knobSymbolSize / 2.0, knobSymbolSize / 2.0),
        SymbolIcons::pixmap(knobSymbol, knobSymbolSize, Qt::white, SymbolVariant::plain, deviceScale));
    painter.restore();
}

} // namespace zentik
