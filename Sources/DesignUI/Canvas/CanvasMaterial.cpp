/*
 * Mixes the surface colour of the canvas's floating controls and paints it as a rounded, outlined
 * panel.
 */
#include "DesignUI/Canvas/CanvasMaterial.hpp"

#include "DesignUI/Controls/RowBandFill.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

// How much of the column's surface covers the backdrop.
constexpr double canvasMaterialMaterialOpacity = 0.86;

} // namespace

QColor canvasMaterialColor(const DesignEditorTheme& theme) {
    SRGBColor surface = theme.rightColumnSurface();
    // Multiplied, not replaced, so a surface that is already translucent grows more so: 0.5
    // becomes 0.43.
    surface.opacity *= canvasMaterialMaterialOpacity;
    return composited(surface, toQColor(theme.canvasBackground()));
}

void paintCanvasMaterial(QPainter& painter, const QRectF& rect, double cornerRadius,
                         const DesignEditorTheme& theme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A stroke lies half on each side of its path, so the inset of half the pen's width keeps it
    // within the rectangle.
    const QRectF inside = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(toQColor(theme.hairline()), 1));
    painter.setBrush(canvasMaterialColor(theme));
    drawInRowBands(painter, rect, [&] { painter.drawRoundedRect(inside, cornerRadius, cornerRadius); });
    painter.restore();
}

} // namespace zentik
