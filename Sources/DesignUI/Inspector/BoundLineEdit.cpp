#include "DesignUI/Inspector/BoundLineEdit.hpp"

#include <QFocusEvent>
#include <QKeyEvent>

namespace zentik {

namespace {

bool isHistoryKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
}

} // namespace

void BoundLineEdit::showValue(const QString& text) {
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

bool BoundLineEdit::leavesForAnotherControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::OtherFocusReason &&
           event.reason() != Qt::PopupFocusReason;
}

bool BoundLineEdit::event(QEvent* event) {
    // With nothing typed, undoing the field's own history would write an old value as a new edit. Undo and
    // redo then belong to the document, through the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && !isModified() &&
        isHistoryKey(static_cast<const QKeyEvent&>(*event))) {
        event->ignore();
        return true;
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

void BoundLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!isModified() && isHistoryKey(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zentik
