#include "DesignUI/Canvas/RoundedRectanglePath.hpp"

#include <QtGlobal>

namespace zentik {

namespace {

// Qt's length of a quarter arc's control handles, as a share of the radius.
constexpr double arcHandle = 0.5522847498;

enum class Corner { topLeft, topRight, bottomRight, bottomLeft };

// The point of the ellipse in `arc` where a corner's quarter arc starts, computed as Qt does: the centre
// plus the half sizes times the unit point, signed zeros included.
QPointF arcStart(const QRectF& arc, Corner corner) {
    const QPointF centre = arc.center();
    const double halfWidth = arc.width() / 2;
    const double halfHeight = arc.height() / 2;
    switch (corner) {
    case Corner::topLeft: // at 180 degrees
        return {centre.x() + halfWidth * -1.0, centre.y() + halfHeight * 0.0};
    case Corner::topRight: // at 90 degrees
        return {centre.x() + halfWidth * -0.0, centre.y() + halfHeight * -1.0};
    case Corner::bottomRight: // at 0 degrees
        return {centre.x() + halfWidth * 1.0, centre.y() + halfHeight * -0.0};
    case Corner::bottomLeft: // at 270 degrees
        break;
    }
    return {centre.x() + halfWidth * 0.0, centre.y() + halfHeight * 1.0};
}

// A line to the corner's arc, then the arc clockwise to where the next corner's arc would start.
void addCorner(QPainterPath& path, const QRectF& arc, Corner corner) {
    const double x = arc.x();
    const double y = arc.y();
    const double width = arc.width();
    const double height = arc.height();
    const double halfWidth = width / 2;
    const double halfHeight = height / 2;
    const double handleX = halfWidth * arcHandle;
    const double handleY = halfHeight * arcHandle;
    path.lineTo(arcStart(arc, corner));
    switch (corner) {
    case Corner::topLeft:
        path.cubicTo(QPointF(x, y + halfHeight - handleY), QPointF(x + halfWidth - handleX, y),
                     arcStart(arc, Corner::topRight));
        return;
    case Corner::topRight:
        path.cubicTo(QPointF(x + halfWidth + handleX, y), QPointF(x + width, y + halfHeight - handleY),
                     arcStart(arc, Corner::bottomRight));
        return;
    case Corner::bottomRight:
        path.cubicTo(QPointF(x + width, y + halfHeight + handleY),
                     QPointF(x + halfWidth + handleX, y + height), arcStart(arc, Corner::bottomLeft));
        return;
    case Corner::bottomLeft:
        path.cubicTo(QPointF(x + halfWidth - handleX, y + height), QPointF(x, y + halfHeight + handleY),
                     arcStart(arc, Corner::topLeft));
        return;
    }
}

// A radius as Qt's percentage of half the side, limited to that half (qMin's order, for NaN too).
double radiusPercent(double radius, double halfSide) {
    return halfSide == 0 ? 0 : 100 * qMin(radius, halfSide) / halfSide;
}

} // namespace

QPainterPath roundedRectanglePath(const QRectF& rect, double radius) {
    QPainterPath path;
    const QRectF box = rect.normalized();
    if (box.isNull()) {
        return path;
    }
    const double xPercent = radiusPercent(radius, box.width() / 2);
    const double yPercent = radiusPercent(radius, box.height() / 2);
    if (xPercent <= 0 || yPercent <= 0) {
        path.addRect(box);
        return path;
    }
    const double x = box.x();
    const double y = box.y();
    const double width = box.width();
    const double height = box.height();
    const double arcWidth = width * xPercent / 100;
    const double arcHeight = height * yPercent / 100;
    const QRectF topLeft(x, y, arcWidth, arcHeight);
    // A move, four lines and arcs, and the closing line.
    path.reserve(17);
    path.moveTo(arcStart(topLeft, Corner::topLeft));
    addCorner(path, topLeft, Corner::topLeft);
    addCorner(path, QRectF(x + width - arcWidth, y, arcWidth, arcHeight), Corner::topRight);
    addCorner(path, QRectF(x + width - arcWidth, y + height - arcHeight, arcWidth, arcHeight),
              Corner::bottomRight);
    addCorner(path, QRectF(x, y + height - arcHeight, arcWidth, arcHeight), Corner::bottomLeft);
    path.closeSubpath();
    return path;
}

} // namespace zentik
