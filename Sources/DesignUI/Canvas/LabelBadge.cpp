/*
 * Measures and paints a text badge. paint() takes its rectangle from plate(), and both get their
 * font from badgeFont(), so the text is drawn in the font it was measured with. The painter's
 * state is restored afterwards.
 */
#include "DesignUI/Canvas/LabelBadge.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace zentik {

namespace {

QFont badgeFont(const LabelBadgeLook& look) {
    return EditorDesignSystem::Typography::monospaced(look.fontPixelSize, QFont::DemiBold);
}

QColor badgeTinted(QColor color, double opacity) {
    // Scales the colour's own alpha instead of replacing it: alpha 0.5 at opacity 0.9 gives 0.45.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

QRectF LabelBadge::plate() const {
    const QFontMetricsF metrics(badgeFont(look));
    const double width = metrics.horizontalAdvance(text) + 2 * look.horizontalPadding;
    const double height = metrics.height() + 2 * look.verticalPadding;
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

void LabelBadge::paint(QPainter& painter, const QColor& accent) const {
    const QRectF box = plate();
    // Returns before save(), so a non-finite centre leaves the painter untouched.
    if (!box.isValid() || !std::isfinite(box.x()) || !std::isfinite(box.y())) {
        return;
    }
    QPainterPath shape;
    shape.addRoundedRect(box, look.cornerRadius, look.cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, badgeTinted(accent, look.fillOpacity));
    if (look.outlineOpacity) {
        QPen outline(badgeTinted(Qt::white, *look.outlineOpacity), look.outlineWidth, Qt::SolidLine,
                     Qt::FlatCap, Qt::MiterJoin);
        outline.setMiterLimit(10);
        // The stroke is centred on the plate's edge, so half its width falls outside plate(): 0.3
        // of 0.6.
        painter.strokePath(shape, outline);
    }
    painter.setFont(badgeFont(look));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace zentik
