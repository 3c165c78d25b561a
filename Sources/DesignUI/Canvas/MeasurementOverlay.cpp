/*
 * Paints each measurement as a dashed line and then its badge, so a label's number lies over its
 * own line. A later label's line can still cross an earlier badge. The ends are already scaled to
 * the view, while the distance stays in page points.
 */
#include "DesignUI/Canvas/MeasurementOverlay.hpp"

#include "DesignUI/Canvas/MeasurementLabels.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

// In view pixels.
constexpr double measurementLineWidth = 1;
// Dash and gap repeat every 7 pixels; dividing both by the line width keeps these lengths if the
// width changes.
constexpr double measurementDash = 4;
constexpr double measurementGap = 3;
constexpr double measurementLineOpacity = 0.8;

void paintMeasurementLine(QPainter& painter, const MeasurementLabel& label, QColor accent) {
    accent.setAlphaF(float(accent.alphaF() * measurementLineOpacity));
    QPen pen(accent, measurementLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({measurementDash / measurementLineWidth, measurementGap / measurementLineWidth});
    pen.setDashOffset(0);
    pen.setMiterLimit(10);
    QPainterPath line;
    line.moveTo(label.start.x, label.start.y);
    line.lineTo(label.end.x, label.end.y);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(line, pen);
    painter.restore();
}

} // namespace

void MeasurementOverlay::paint(QPainter& painter) const {
    for (const MeasurementLabel& label : labels) {
        // One non-finite end drops both the line and the badge; the distance is not checked here.
        if (!label.start.isFinite() || !label.end.isFinite()) {
            continue;
        }
        paintMeasurementLine(painter, label, accent);
        const QPointF middle((label.start.x + label.end.x) / 2, (label.start.y + label.end.y) / 2);
        LabelBadge{QString::fromStdString(rounded(label.distance)), middle, measurementBadgeLook}.paint(
            painter, accent);
    }
}

} // namespace zentik
