/*
 * Draws a shadow for a rounded rectangle and keeps the rendered image between paints. paint finds
 * where the image goes with area and gets it from imageFor, which renders again only when the
 * size, look or pixel ratio differs from the last call. One image is kept, so an object
 * alternating between two shapes renders each time. area and imageFor must use the same reach, or
 * the shadow shifts against its shape.
 */
#include "DesignUI/Theme/RoundedRectShadow.hpp"

#include "DesignUI/Canvas/StyleEffects.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zentik {

namespace {

// castShadow's box passes spread a shadow about 1.5 blurs beyond its caster; whole points keep the image
// unscaled on screens of one pixel per point.
double shadowReach(const RoundedShadowLook& look) {
    // A blur of 8 reaches ceil(13) = 13 points; a zero or negative blur still leaves 1 point.
    return std::ceil((look.blur > 0 ? look.blur : 0) * 1.5 + 1);
}

} // namespace

QRectF RoundedRectShadow::area(const QRectF& shape, const RoundedShadowLook& look) {
    const double reach = shadowReach(look);
    return shape.adjusted(-reach, -reach, reach, reach).translated(look.offset);
}

void RoundedRectShadow::paint(QPainter& painter, const QRectF& shape, const RoundedShadowLook& look) {
    const double ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1;
    painter.drawImage(area(shape, look).topLeft(), imageFor(shape.size(), look, ratio));
}

const QImage& RoundedRectShadow::imageFor(QSizeF size, const RoundedShadowLook& look,
                                          double devicePixelRatio) {
    if (!image_.isNull() && size == size_ && look == look_ && image_.devicePixelRatio() == devicePixelRatio) {
        return image_;
    }
    const double reach = shadowReach(look);
    // A 100 by 40 shape with a reach of 13 covers 126 by 66 points, so 252 by 132 pixels at ratio
    // 2.
    const QSizeF covered = size + QSizeF(2 * reach, 2 * reach);
    QImage caster(QSize(static_cast<int>(std::ceil(covered.width() * devicePixelRatio)),
                        static_cast<int>(std::ceil(covered.height() * devicePixelRatio)))
                      .expandedTo(QSize(1, 1)),
                  QImage::Format_ARGB32_Premultiplied);
    caster.fill(Qt::transparent);
    {
        // The inner block ends this painter before castShadow reads the image.
        QPainter painter(&caster);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(reach, reach), size), look.cornerRadius, look.cornerRadius);
        painter.fillPath(shape, Qt::black);
    }
    image_ = castShadow(caster, look.blur, devicePixelRatio, look.tint);
    // Makes drawImage take the pixels at their size in points, and gives the next call's cache
    // check its ratio.
    image_.setDevicePixelRatio(devicePixelRatio);
    size_ = size;
    look_ = look;
    return image_;
}

} // namespace zentik
