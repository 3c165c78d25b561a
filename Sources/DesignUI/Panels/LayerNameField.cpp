#include "DesignUI/Panels/LayerNameField.hpp"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zentik {

namespace {

// The gap QLineEdit keeps on each side of its text inside the contents.
constexpr int lineEditTextMargin = 2;

} // namespace

QRect LayerNameField::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(lineEditTextMargin, 0, -lineEditTextMargin, 0);
}

QString LayerNameField::shownText() const {
    if (hasFocus()) {
        return text();
    }
    return fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width());
}

void LayerNameField::paintEvent(QPaintEvent* event) {
    // Focused, or empty with its placeholder, the field draws itself.
    if (hasFocus() || text().isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace zentik
