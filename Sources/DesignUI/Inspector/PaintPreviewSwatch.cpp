/*
 * Turns a paint into a Qt brush and draws it in a small rounded swatch with a faint outline.
 * editorPaint chooses the brush by the paint's kind and places gradients relative to the given
 * box. The widget keeps only the paint and builds the brush anew at each repaint.
 */
#include "DesignUI/Inspector/PaintPreviewSwatch.hpp"

#include "DesignExporting/RasterDrawing.hpp"
#include "DesignUI/Inspector/ColorComponents.hpp"
#include "DesignUI/Inspector/RoundedSwatchPainting.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <utility>
#include <variant>

namespace zentik {

namespace {

constexpr double outlineOpacity = 0.6;

// Maps a unit point into the box: with x at 10 and a width of 40, 0.25 becomes 20. Points outside
// 0...1 are not limited and land outside the box.
QPointF boxPoint(const QRectF& box, const Point& point) {
    return {box.x() + point.x * box.width(), box.y() + point.y * box.height()};
}

QBrush editorGradientBrush(QGradient& gradient, const std::vector<GradientStop>& stops) {
    if (stops.empty()) {
        return QBrush(Qt::transparent);
    }
    for (const GradientStop& stop : stops) {
        // Qt keeps one colour per position, so of stops limited to the same place the later wins:
        // with locations 1 and 1.5, the second sets the colour at 1.
        gradient.setColorAt(unitInterval(stop.location), toQColor(displayColor(stop.color)));
    }
    return QBrush(gradient);
}

} // namespace

QBrush editorPaint(const Paint& paint, const QRectF& box) {
    if (const auto* solid = std::get_if<Paint::Solid>(&paint.value())) {
        return QBrush(toQColor(displayColor(solid->color)));
    }
    if (const auto* linear = std::get_if<Paint::LinearGradient>(&paint.value())) {
        QLinearGradient gradient(boxPoint(box, linear->startPoint), boxPoint(box, linear->endPoint));
        return editorGradientBrush(gradient, linear->stops);
    }
    const auto& radial = std::get<Paint::RadialGradient>(paint.value());
    const double endRadius = radial.radius * 100;
    // A radius of 0.75 ends at 75 pixels; 0.005 would give 0.5 and is raised to 1.
    QRadialGradient gradient(boxPoint(box, radial.center), endRadius > 1 ? endRadius : 1.0); // NaN too
    return editorGradientBrush(gradient, radial.stops);
}

PaintPreviewSwatch::PaintPreviewSwatch(std::optional<Paint> paint, int width, int height, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)) {
    setFixedSize(width, height);
}

void PaintPreviewSwatch::setPaint(std::optional<Paint> paint) {
    if (paint == paint_) {
        return;
    }
    paint_ = std::move(paint);
    update();
}

void PaintPreviewSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRectF box = rect();
    const QBrush fill = paint_ ? editorPaint(*paint_, box) : QBrush(Qt::transparent);
    SRGBColor outline = semanticColor(SemanticColor::separator, paletteTheme(palette()));
    outline.opacity *= outlineOpacity;
    paintRoundedSwatch(painter, box, swatchCornerRadius, fill, toQColor(outline), 1);
}

} // namespace zentik
