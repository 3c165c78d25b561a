/*
 * Turns a document's paint into a Qt brush for one shape. brushForPaint tells the kinds of paint
 * apart and places gradient geometry in the shape's box, and gradientBrush then adds the stops for
 * linear and radial alike.
 */
#include "DesignUI/Canvas/PaintBrush.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Canvas/DesignColor.hpp"
#include "DesignUI/Canvas/RenderGeometry.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

namespace zentik {

namespace {

QPointF unitPoint(const QRectF& box, const Point& point) {
    // With a box at x 100 and 200 wide, a unit x of 0.25 lands at 150.
    return {box.x() + point.x * box.width(), box.y() + point.y * box.height()};
}

QGradientStops gradientStops(const std::vector<GradientStop>& stops) {
    QGradientStops drawn;
    drawn.reserve(static_cast<qsizetype>(stops.size()));
    for (const GradientStop& stop : stops) {
        drawn.append({unitInterval(stop.location), drawnColor(stop.color)});
    }
    // Locations are limited before the sort, so several may coincide at 0 or 1. The stable sort
    // keeps those in the document's order.
    std::stable_sort(drawn.begin(), drawn.end(), [](const QGradientStop& lhs, const QGradientStop& rhs) {
        return lhs.first < rhs.first;
    });
    return drawn;
}

QBrush gradientBrush(QGradient& gradient, const std::vector<GradientStop>& stops) {
    // A QGradient without stops of its own paints black to white, so this case must not reach the
    // gradient.
    if (stops.empty()) {
        return QBrush(Qt::transparent);
    }
    gradient.setSpread(QGradient::PadSpread);
    gradient.setStops(gradientStops(stops));
    return QBrush(gradient);
}

} // namespace

QColor drawnColor(const ColorValue& color) {
    const std::optional<SRGBColor> parsed = designColor(color);
    return parsed ? toQColor(*parsed) : QColor(Qt::transparent);
}

QBrush brushForPaint(const Paint& paint, const QRectF& box, double renderScale) {
    if (const auto* solid = std::get_if<Paint::Solid>(&paint.value())) {
        return QBrush(drawnColor(solid->color));
    }
    if (const auto* linear = std::get_if<Paint::LinearGradient>(&paint.value())) {
        QLinearGradient gradient(unitPoint(box, linear->startPoint), unitPoint(box, linear->endPoint));
        return gradientBrush(gradient, linear->stops);
    }
    // The last kind is taken without a test: std::get throws if the paint ever holds another one.
    const auto& radial = std::get<Paint::RadialGradient>(paint.value());
    QRadialGradient gradient(unitPoint(box, radial.center), radialGradientRadius(radial.radius, renderScale));
    return gradientBrush(gradient, radial.stops);
}

} // namespace zentik
