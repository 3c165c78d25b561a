/*
 * Paints one fixed colour as a rounded square whose outline shows whether it is marked. The colour
 * is set at construction and has no setter, so the accessible name taken from it there stays
 * correct.
 */
#include "DesignUI/Inspector/ColorSwatchButton.hpp"

#include "DesignUI/Inspector/ColorComponents.hpp"
#include "DesignUI/Inspector/RoundedSwatchPainting.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QPainter>

#include <utility>

namespace zentik {

namespace {

constexpr int swatchSide = 22;
constexpr double unmarkedOpacity = 0.25;

} // namespace

ColorSwatchButton::ColorSwatchButton(ColorValue color, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color)) {
    setFixedSize(swatchSide, swatchSide);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::fromStdString(color_.rawValue()));
}

void ColorSwatchButton::setMarked(bool marked) {
    // Repaints only on a real change, so a caller can set the mark on every refresh.
    if (marked != marked_) {
        marked_ = marked;
        update();
    }
}

void ColorSwatchButton::paintEvent(QPaintEvent* /*event*/) {
    const DesignEditorTheme theme = paletteTheme(palette());
    SRGBColor outline = theme.accent();
    if (!marked_) {
        outline = semanticColor(SemanticColor::secondary, theme);
        outline.opacity *= unmarkedOpacity;
    }
    QPainter painter(this);
    // A colour text that does not read is drawn fully transparent, leaving just the outline, 2
    // wide when marked and 1 otherwise.
    paintRoundedSwatch(painter, rect(), swatchCornerRadius, toQColor(displayColor(color_)), toQColor(outline),
                       marked_ ? 2 : 1);
}

} // namespace zentik
