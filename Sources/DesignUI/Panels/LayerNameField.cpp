#include "DesignUI/Panels/LayerNameField.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zentik {

namespace {

// The gap QLineEdit keeps on each side of its text inside the contents.
constexpr int lineEditTextMargin = 2;

} // namespace

LayerNameField::LayerNameField(QWidget* parent) : QLineEdit(parent) {
    // A layer row dragged onto this row moves the layer; its id is never text for the name.
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void LayerNameField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Q_EMIT cancelled();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void LayerNameField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The window losing the keys, a menu or a focus the program moves leaves the rename as it is.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::OtherFocusReason) {
        Q_EMIT left();
    }
}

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
