#include "DesignUI/Inspector/BoundLineEdit.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>

#include <utility>

namespace zentik {

namespace {

// QLineEdit's own room between its contents' edges and the text line.
constexpr int lineHorizontalMargin = 2;
constexpr int lineVerticalMargin = 1;

} // namespace

BoundLineEdit::BoundLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool wasHandling = std::exchange(isHandlingTyping_, true);
        const auto handled = qScopeGuard([this, wasHandling] { isHandlingTyping_ = wasHandling; });
        Q_EMIT typed(text);
    });
}

void BoundLineEdit::showValue(const QString& text) {
    storedText_ = text;
    if (this->text() != text) {
        setText(text);
        // setText leaves the cursor at the end, scrolled to the tail of a value wider than the field: at rest
        // the field shows the value's start, since "1,440" cut at the left reads as 440.
        if (!hasFocus()) {
            home(false);
        }
    }
    setModified(false);
}

void BoundLineEdit::showStoredValue(const QString& text, bool subjectChanged) {
    const bool changedElsewhere = storesEveryEdit_ && !isHandlingTyping_ && text != storedText_;
    storedText_ = text;
    if (subjectChanged || changedElsewhere || !isBeingEdited()) {
        showValue(text);
    }
}

bool BoundLineEdit::keepsUndo() {
    if (showsUnstoredText()) {
        return true;
    }
    setModified(false);
    return false;
}

bool BoundLineEdit::leavesForAnotherControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::OtherFocusReason &&
           event.reason() != Qt::PopupFocusReason;
}

bool BoundLineEdit::event(QEvent* event) {
    // The field's own history would write an old value as a new edit. Undo over text that is not stored
    // stays here and puts the stored value back, as the document holds no step of that text; any other undo,
    // and a redo with nothing typed or with every edit stored, belongs to the document, through the window's
    // shortcuts.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.matches(QKeySequence::Undo)) {
            event->setAccepted(keepsUndo());
            return true;
        }
        if (key.matches(QKeySequence::Redo) && leavesRedoToWindow()) {
            event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void BoundLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Typing continues the value, as it did before the field went back to its start at rest; a click then
    // puts the cursor where it lands, Tab selects the whole text.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason &&
        !hasSelectedText()) {
        end(false);
    }
}

void BoundLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (leavesForAnotherControl(*event)) {
        home(false);
    }
}

QRect BoundLineEdit::textLineRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const int lineHeight = fontMetrics().height();
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
    if ((aligned & Qt::AlignBottom) != 0) {
        top = contents.bottom() + 1 - lineHeight - lineVerticalMargin;
    } else if ((aligned & Qt::AlignTop) != 0) {
        top = contents.y() + lineVerticalMargin;
    }
    return {contents.x() + lineHorizontalMargin, top, contents.width() - 2 * lineHorizontalMargin,
            lineHeight};
}

bool BoundLineEdit::textOverflows() const {
    // The width QLineEdit lays out: the text, one point of room and the cursor.
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    const int used = qRound(QFontMetricsF(font()).horizontalAdvance(text())) + 1 + cursorWidth;
    return used > textLineRect().width();
}

bool BoundLineEdit::shortensText() const {
    return !hasFocus() && echoMode() == QLineEdit::Normal && textOverflows();
}

QString BoundLineEdit::shownText() const {
    if (!shortensText()) {
        return text();
    }
    return fontMetrics().elidedText(text(), Qt::ElideRight, textLineRect().width());
}

void BoundLineEdit::paintEvent(QPaintEvent* event) {
    if (!shortensText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // At rest a value too wide for the field draws shortened at its end over the panel QLineEdit draws;
    // the text itself is left whole, so nothing is emitted and focus shows all of it again.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect line = textLineRect();
    painter.setClipRect(line);
    painter.setPen(panel.palette.color(QPalette::Text));
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    painter.drawText(line, static_cast<int>((aligned & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                     fontMetrics().elidedText(text(), Qt::ElideRight, line.width()));
}

void BoundLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Undo)) {
        if (keepsUndo()) {
            showValue(storedText_);
        } else {
            event->ignore();
        }
        return;
    }
    if (event->matches(QKeySequence::Redo) && leavesRedoToWindow()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zentik
