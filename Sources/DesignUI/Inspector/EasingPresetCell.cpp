/*
 * Paints one preset tile by hand and tells the layout how large it wants to be. The constructor
 * stores the title as the button text and the subtitle as the tooltip, and paintEvent() reads both
 * back from there. sizeHint() and paintEvent() share the fonts, paddings and line gap, so a change
 * to the drawing of the lines must be made in both.
 */
#include "DesignUI/Inspector/EasingPresetCell.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace zentik {

namespace {

constexpr int cellTitlePixelSize = 11;
constexpr int cellSubtitlePixelSize = 9;
constexpr int cellPaddingX = 8;
constexpr int cellPaddingY = 6;
constexpr int cellLineSpacing = 2;
constexpr qreal cellCornerRadius = 7;
constexpr double cellSelectedFillOpacity = 0.16;
constexpr double cellFillOpacity = 0.08;
constexpr double cellSelectedStrokeOpacity = 0.8;

QFont cellTitleFont() {
    return EditorDesignSystem::Typography::interfaceFont(cellTitlePixelSize, QFont::DemiBold);
}

QFont cellSubtitleFont() {
    return EditorDesignSystem::Typography::interfaceFont(cellSubtitlePixelSize);
}

// Scales the colour's own opacity instead of replacing it: 0.5 at a factor of 0.16 gives 0.08. The
// colour is a copy, so the caller's stays as it was.
QColor cellColor(SRGBColor color, double opacity) {
    color.opacity *= opacity;
    return toQColor(color);
}

} // namespace

EasingPresetCell::EasingPresetCell(AnimationEasingPreset preset, QWidget* parent)
    : QAbstractButton(parent), preset_(preset) {
    const QString title = QString::fromUtf8(presetTitle(preset));
    setText(title);
    setAccessibleName(title);
    setToolTip(QString::fromUtf8(presetSubtitle(preset)));
    setCursor(Qt::PointingHandCursor);
    // The width stretches with the grid column, while the height stays at what sizeHint() gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EasingPresetCell::setSelected(bool selected) {
    // Repaints only on a real change, as the grid calls this on its cells at each refresh.
    if (selected != selected_) {
        selected_ = selected;
        update();
    }
}

// Only the title sets the width; a longer subtitle is elided when painted. The height is both line
// heights plus 14: the gap of 2 and twice the padding of 6.
QSize EasingPresetCell::sizeHint() const {
    const int height = QFontMetrics(cellTitleFont()).height() + cellLineSpacing +
                       QFontMetrics(cellSubtitleFont()).height() + 2 * cellPaddingY;
    return {QFontMetrics(cellTitleFont()).horizontalAdvance(text()) + 2 * cellPaddingX, height};
}

void EasingPresetCell::paintEvent(QPaintEvent* /*event*/) {
    const DesignEditorTheme theme = paletteTheme(palette());
    const SRGBColor secondary = semanticColor(SemanticColor::secondary, theme);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the outline of width 1 falls on whole pixels: in a cell 80 wide the
    // edges lie at 0.5 and 79.5, so the strokes cover 0 to 1 and 79 to 80 and are not cut off.
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(tile, cellCornerRadius, cellCornerRadius);
    painter.fillPath(shape, selected_ ? cellColor(theme.accent(), cellSelectedFillOpacity)
                                      : cellColor(secondary, cellFillOpacity));
    if (selected_) {
        painter.setPen(QPen(cellColor(theme.accent(), cellSelectedStrokeOpacity), 1));
        painter.drawPath(shape);
    }
    const QRect content = rect().adjusted(cellPaddingX, cellPaddingY, -cellPaddingX, -cellPaddingY);
    const QFontMetrics titleMetrics(cellTitleFont());
    painter.setFont(cellTitleFont());
    painter.setPen(toQColor(theme.strongForeground()));
    // drawText() takes the baseline, not the top of the line, hence the added ascent here and for
    // the subtitle.
    painter.drawText(content.left(), content.top() + titleMetrics.ascent(),
                     titleMetrics.elidedText(text(), Qt::ElideRight, content.width()));
    const QFontMetrics subtitleMetrics(cellSubtitleFont());
    painter.setFont(cellSubtitleFont());
    painter.setPen(toQColor(secondary));
    painter.drawText(content.left(),
                     content.top() + titleMetrics.height() + cellLineSpacing + subtitleMetrics.ascent(),
                     subtitleMetrics.elidedText(toolTip(), Qt::ElideRight, content.width()));
}

} // namespace zentik
