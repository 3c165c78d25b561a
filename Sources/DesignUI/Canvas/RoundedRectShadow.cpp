#include "DesignUI/Canvas/RoundedRectShadow.hpp"

#include "DesignUI/Canvas/StyleEffects.hpp"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// castShadow's box passes spread a shadow about 1.5 blurs beyond its caster; whole points keep the image
// unscaled on screens of one pixel per point.
double shadowReach(const RoundedShadowLook& look) {
    // A blur of 10 gives 16 points and a blur of 0 gives 1; a negative blur counts as 0.
    return std::ceil((look.blur > 0 ? look.blur : 0) * 1.5 + 1);
}

QSize pixelSize(QSizeF size, double reach, double devicePixelRatio) {
    const QSizeF covered = size + QSizeF(2 * reach, 2 * reach);
    // Rounding up keeps a partly covered last pixel, and the floor of 1 by 1 avoids a null image,
    // which could not be painted on.
    return QSize(static_cast<int>(std::ceil(covered.width() * devicePixelRatio)),
                 static_cast<int>(std::ceil(covered.height() * devicePixelRatio)))
        .expandedTo(QSize(1, 1));
}

QImage castShadowOf(QSizeF size, const RoundedShadowLook& look, double devicePixelRatio) {
    const double reach = shadowReach(look);
    QImage caster(pixelSize(size, reach, devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    caster.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before
        // castShadow reads it.
        QPainter painter(&caster);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(devicePixelRatio, devicePixelRatio);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(reach, reach), size), look.cornerRadius, look.cornerRadius);
        painter.fillPath(shape, Qt::black);
    }
    return castShadow(caster, look.blur, devicePixelRatio, look.tint);
}

} // namespace

QImage stretchedAtMiddle(const QImage& small, QSize size) {
    QImage large(size, QImage::Format_ARGB32_Premultiplied);
    const int middleColumn = small.width() / 2;
    const int rightHalf = small.width() - middleColumn;
    const int middleRow = small.height() / 2;
    const int addedRows = size.height() - small.height();
    for (int y = 0; y < size.height(); ++y) {
        // With 5 rows grown to 8, rows 0 and 1 stay, rows 2 to 5 all read row 2, and rows 6 and 7
        // read rows 3 and 4. `size` must be no smaller than `small` in either direction, and
        // `small` must hold 32-bit pixels.
        const int fromRow = y < middleRow ? y : std::max(y - addedRows, middleRow);
        const auto* from = reinterpret_cast<const QRgb*>(small.constScanLine(fromRow));
        auto* to = reinterpret_cast<QRgb*>(large.scanLine(y));
        std::copy(from, from + middleColumn, to);
        std::fill(to + middleColumn, to + size.width() - rightHalf, from[middleColumn]);
        std::copy(from + middleColumn, from + small.width(), to + size.width() - rightHalf);
    }
    return large;
}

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
    // Between the reach of its corners every column of a wide rectangle's shadow is the same, so a narrower
    // rectangle is blurred and its middle column repeated. It is narrower by whole pixels, so a fractional
    // width keeps its fraction at the right edge.
    const double reach = shadowReach(look);
    // Columns differ only within the corner radius plus the reach of either side edge; the 2 extra
    // points leave an even middle to repeat.
    const double narrowestWidth = 2 * (look.cornerRadius + reach) + 2;
    // With radius 8, blur 10 and ratio 2 the narrowest width is 50, so a width of 200.25 repeats
    // 300 pixels and blurs a rectangle 50.25 wide.
    const double repeatedPixels = std::floor((size.width() - narrowestWidth) * devicePixelRatio);
    if (repeatedPixels >= 1) {
        const QImage narrow = castShadowOf({size.width() - repeatedPixels / devicePixelRatio, size.height()},
                                           look, devicePixelRatio);
        image_ = stretchedAtMiddle(narrow,
                                   QSize(narrow.width() + static_cast<int>(repeatedPixels), narrow.height()));
    } else {
        image_ = castShadowOf(size, look, devicePixelRatio);
    }
    // The ratio is set last, on the finished image: drawImage needs it to draw at the size in
    // points, and the check at the top compares it.
    image_.setDevicePixelRatio(devicePixelRatio);
    size_ = size;
    look_ = look;
    return image_;
}

} // namespace zentik
