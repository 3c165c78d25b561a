#include "DesignUI/Controls/RowBandFill.hpp"

#include "DesignUI/Controls/DevicePixelsPerPoint.hpp"

#include <QTransform>

#include <cmath>
#include <optional>

namespace zentik {

namespace {

// Three spans a row (an antialiased edge, the inside, the other edge) keep a band below the engine's
// threshold.
constexpr int bandRows = 16;
// Beyond this many device pixels from the origin a drawing is not split.
constexpr double farthestBandedPixel = 1e7;

bool isWithinReach(double value) {
    return std::isfinite(value) && std::abs(value) < farthestBandedPixel;
}

} // namespace

std::vector<QRectF> rowBandsOf(const QPainter& painter, const QRectF& bounds) {
    const std::optional<double> pixelsPerPoint = devicePixelsPerPoint(painter);
    if (!pixelsPerPoint) {
        return {};
    }
    const double deviceScale = *pixelsPerPoint;
    // Band edges fall on whole device rows only when a band is a whole number of points.
    const double bandPoints = bandRows / deviceScale;
    const QRectF covered = painter.deviceTransform().mapRect(bounds);
    if (!(bandPoints == std::round(bandPoints)) || !(covered.height() > bandRows) ||
        !isWithinReach(covered.left()) || !isWithinReach(covered.right()) || !isWithinReach(covered.top()) ||
        !isWithinReach(covered.bottom())) {
        return {};
    }
    // Antialiasing may touch the pixel beside the bounds.
    const double margin = std::ceil(deviceScale);
    const double left = std::floor(covered.left()) - margin;
    const double width = std::ceil(covered.right()) + margin - left;
    const double bottom = std::ceil(covered.bottom()) + 1;
    const QTransform toPoints = pointsToDevicePixels(painter).inverted();
    std::vector<QRectF> bands;
    for (double top = std::floor((covered.top() - 1) / bandRows) * bandRows; top < bottom; top += bandRows) {
        bands.push_back(toPoints.mapRect(QRectF(left, top, width, bandRows)));
    }
    return bands;
}

void fillPathInRowBands(QPainter& painter, const QPainterPath& outline, const QBrush& brush) {
    const bool blendsInPool =
        painter.opacity() < 1 || brush.style() != Qt::SolidPattern || brush.color().alpha() < 255;
    if (!blendsInPool) {
        painter.fillPath(outline, brush);
        return;
    }
    drawInRowBands(painter, outline.controlPointRect(), [&] { painter.fillPath(outline, brush); });
}

} // namespace zentik
