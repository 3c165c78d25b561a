/*
 * Draws one gradient stop as a triangle above a colour box and takes its clicks as a button.
 * setStop stores the stop and the selected flag, renews the texts and asks for a repaint;
 * paintEvent then works from those two fields and the current palette.
 */
#include "DesignUI/Inspector/GradientStopHandle.hpp"

#include "DesignUI/Inspector/ColorComponents.hpp"
#include "DesignUI/Inspector/GradientStopEditing.hpp"
#include "DesignUI/Inspector/RoundedSwatchPainting.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"
#include "DesignUI/Theme/SymbolIcons.hpp"

#include <QPainter>

namespace zentik {

namespace {

constexpr int triangleSize = 8;
// The triangle and the box fill the widget exactly: 8 + 16 is its height of 24, and the box is as
// wide as the widget. Change these together with width and height, or the drawing is cut off.
constexpr int boxSide = 16;
constexpr qreal boxCornerRadius = 3;
constexpr double unselectedOutlineOpacity = 0.35;

} // namespace

GradientStopHandle::GradientStopHandle(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(width, height);
    setCursor(Qt::PointingHandCursor);
}

void GradientStopHandle::setStop(const GradientStop& stop, bool isSelected) {
    stop_ = stop;
    selected_ = isSelected;
    const QString tooltip = QString::fromStdString(stopHandleTooltip(stop.location));
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    update();
}

void GradientStopHandle::paintEvent(QPaintEvent* /*event*/) {
    // Read from the palette at each paint, so no theme is stored that could go stale.
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    SRGBColor outline = selected_ ? theme.accent() : secondary;
    if (!selected_) {
        // Multiplied rather than assigned, so a secondary colour that is already translucent gets
        // fainter still. The triangle keeps the full secondary colour.
        outline.opacity *= unselectedOutlineOpacity;
    }
    QPainter painter(this);
    const QPixmap triangle =
        SymbolIcons::pixmap("triangle.fill", triangleSize, toQColor(selected_ ? theme.accent() : secondary),
                            SymbolVariant::plain, devicePixelRatioF());
    painter.drawPixmap((width - triangleSize) / 2, 0, triangle);
    const QRectF box(0, triangleSize, boxSide, boxSide);
    paintRoundedSwatch(painter, box, boxCornerRadius, toQColor(displayColor(stop_.color)), toQColor(outline),
                       selected_ ? 2 : 1);
}

} // namespace zentik
