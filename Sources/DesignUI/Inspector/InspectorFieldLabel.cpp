/*
 * Paints a one-line label that shrinks, and finally elides, to fit its column. The widget stores
 * the text and minimum scale, and fitted() works out the font and text from the current width at
 * each paint.
 */
#include "DesignUI/Inspector/InspectorFieldLabel.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace zentik {

// The font must have a pixel size, since pixelSize() is -1 for one set in points. The smallest
// size is rounded up to stay within the scale: 13 pixels at 0.82 gives 10.66, so 13, 12 and 11 are
// tried.
FittedLabel fitLabel(const QString& text, const QFont& font, qreal width, qreal minimumScale) {
    const int fullSize = font.pixelSize();
    const int smallestSize = static_cast<int>(std::ceil(fullSize * minimumScale));
    QFont fitted = font;
    for (int size = fullSize; size >= smallestSize; --size) {
        fitted.setPixelSize(size);
        if (QFontMetricsF(fitted).horizontalAdvance(text) <= width) {
            return {fitted, text};
        }
    }
    // Here fitted is left at the last size tried, so the cut is measured in the font it is drawn
    // with.
    return {fitted, QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, width)};
}

InspectorFieldLabel::InspectorFieldLabel(const QString& text, int columnWidth, qreal minimumScale,
                                         QWidget* parent)
    : QWidget(parent), text_(text), minimumScale_(minimumScale) {
    setFixedWidth(columnWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

FittedLabel InspectorFieldLabel::fitted() const {
    return fitLabel(text_, EditorDesignSystem::Typography::control(), width(), minimumScale_);
}

// The height comes from the unshrunk font, so shrinking the text does not change the row's height.
QSize InspectorFieldLabel::sizeHint() const {
    const qreal lineHeight = QFontMetricsF(EditorDesignSystem::Typography::control()).height();
    return {width(), static_cast<int>(std::ceil(lineHeight))};
}

void InspectorFieldLabel::paintEvent(QPaintEvent* /*event*/) {
    const FittedLabel label = fitted();
    QPainter painter(this);
    painter.setFont(label.font);
    painter.setPen(toQColor(semanticColor(SemanticColor::secondary, paletteTheme(palette()))));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, label.text);
}

} // namespace zentik
