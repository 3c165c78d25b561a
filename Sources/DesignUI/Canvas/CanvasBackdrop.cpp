#include "DesignUI/Canvas/CanvasBackdrop.hpp"

#include "DesignUI/Canvas/CanvasGrids.hpp"
#include "DesignUI/Canvas/CanvasTileScene.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace zentik {

namespace {

// The pixels of the lines in device pixels: those one line covers, and those where two cross.
struct DeviceGrid {
    std::vector<QRect> lines;
    std::vector<QRect> crossings;
};

// The device pixels on one axis that an aliased fill of the span from `from` to `to` covers: those whose
// centres lie after `from` and up to `to`, as Qt's rasterizer decides.
std::pair<int, int> coveredPixels(double from, double to) {
    return {static_cast<int>(std::floor(from + 0.5)), static_cast<int>(std::floor(to - 0.5))};
}

// A one-point stroke of the line with square caps covers its rectangle grown by half the pen on every side.
QRect strokedPixels(const GridLine& line, const QTransform& toDevice) {
    const QPointF from = toDevice.map(QPointF(line.from.x, line.from.y));
    const QPointF to = toDevice.map(QPointF(line.to.x, line.to.y));
    const double halfWidth = std::abs(toDevice.m11()) / 2;
    const double halfHeight = std::abs(toDevice.m22()) / 2;
    const auto [left, right] =
        coveredPixels(std::min(from.x(), to.x()) - halfWidth, std::max(from.x(), to.x()) + halfWidth);
    const auto [top, bottom] =
        coveredPixels(std::min(from.y(), to.y()) - halfHeight, std::max(from.y(), to.y()) + halfHeight);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The device pixels a fill of `rect` covers: Qt rounds its mapped edges to whole pixels.
QRect filledPixels(const QRectF& rect, const QTransform& toDevice) {
    const QRectF mapped = toDevice.mapRect(rect);
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

// The lines' pixels on the backdrop's: a square cap's spill past the area is not the backdrop's to show.
DeviceGrid deviceGrid(const std::vector<GridLine>& lines, const QRect& backdropPixels,
                      const QTransform& toDevice) {
    DeviceGrid grid;
    std::vector<QRect> vertical;
    std::vector<QRect> horizontal;
    for (const GridLine& line : lines) {
        (line.from.x == line.to.x ? vertical : horizontal)
            .push_back(strokedPixels(line, toDevice) & backdropPixels);
    }
    for (const QRect& column : vertical) {
        for (const QRect& row : horizontal) {
            grid.crossings.push_back(column & row);
        }
    }
    grid.lines = std::move(vertical);
    grid.lines.insert(grid.lines.end(), horizontal.begin(), horizontal.end());
    return grid;
}

// `top` laid over the opaque `bottom` by Qt's own blending, so that the rounding is that of a stroke.
QColor blendedByQt(const QColor& top, const QColor& bottom) {
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(bottom);
    QPainter painter(&pixel);
    painter.fillRect(QRect(0, 0, 1, 1), top);
    painter.end();
    return pixel.pixelColor(0, 0);
}

// Fills those of `pixels` that meet `exposed`, each given back in the painter's points: Qt rounds a filled
// rectangle's mapped edges to whole pixels, so each lands on its own pixels exactly.
void fillDevicePixels(QPainter& painter, const std::vector<QRect>& pixels, const QRect& exposed,
                      const QTransform& fromDevice, const QColor& color) {
    for (const QRect& rect : pixels) {
        if (rect.intersects(exposed)) {
            painter.fillRect(fromDevice.mapRect(QRectF(rect)), color);
        }
    }
}

// Under a clip of several rectangles Qt fills even an opaque rectangle span by span, so each rectangle of
// the exposed region is painted under its own clip; only where its edges map to whole device pixels, as
// the region's do, for the clip must not take a pixel the region gives.
bool paintsRectanglesApart(const QRegion& exposed, const QTransform& toDevice) {
    const auto isWhole = [](double value) { return value == std::round(value); };
    return exposed.rectCount() > 1 && isWhole(toDevice.m11()) && isWhole(toDevice.m22()) &&
           isWhole(toDevice.dx()) && isWhole(toDevice.dy());
}

// The old way, for a painter that is turned or sheared, where the pixels of a stroke cannot be foretold.
void strokeBackdrop(QPainter& painter, const QRect& area, const std::vector<GridLine>& lines,
                    const QColor& backdrop, const QColor& line) {
    painter.fillRect(area, backdrop);
    QPen pen(line, 1);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.drawPath(gridPath(lines));
}

// The stroke's pixels as opaque fills: the line's colour blended by Qt once over the backdrop, and once more
// where two lines cross, as the stroke blends them.
void fillBackdrop(QPainter& painter, const QRect& area, const QRegion& exposed,
                  const std::vector<GridLine>& lines, const QColor& backdrop, const QColor& line) {
    const QTransform toDevice = painter.deviceTransform();
    const QTransform fromDevice = toDevice.inverted();
    const DeviceGrid grid = deviceGrid(lines, filledPixels(QRectF(area), toDevice), toDevice);
    const QColor once = blendedByQt(line, backdrop);
    const QColor twice = blendedByQt(line, once);
    const auto paintWithin = [&](const QRect& bounds) {
        const QRect exposedPixels = toDevice.mapRect(QRectF(bounds)).toAlignedRect();
        painter.fillRect(area, backdrop);
        fillDevicePixels(painter, grid.lines, exposedPixels, fromDevice, once);
        fillDevicePixels(painter, grid.crossings, exposedPixels, fromDevice, twice);
    };
    if (!paintsRectanglesApart(exposed, toDevice)) {
        paintWithin(exposed.boundingRect());
        return;
    }
    for (const QRect& part : exposed) {
        painter.save();
        painter.setClipRect(part, Qt::IntersectClip);
        paintWithin(part);
        painter.restore();
    }
}

} // namespace

QColor backdropGridLineColor(const DesignEditorTheme& theme) {
    return toQColor(theme.isDark() ? SRGBColor::white(0.08) : SRGBColor::black(0.07));
}

void paintCanvasBackdrop(QPainter& painter, const QRect& area, const QRegion& exposed,
                         const DesignEditorTheme& theme) {
    if (exposed.isEmpty()) {
        return;
    }
    const QColor backdrop = toQColor(theme.canvasBackground());
    const QColor line = backdropGridLineColor(theme);
    const std::vector<GridLine> lines = GridBackground().lines(
        {double(area.x()), double(area.y()), double(area.width()), double(area.height())});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (painter.deviceTransform().type() > QTransform::TxScale) {
        strokeBackdrop(painter, area, lines, backdrop, line);
    } else {
        fillBackdrop(painter, area, exposed, lines, backdrop, line);
    }
    painter.restore();
}

} // namespace zentik
