#include "DesignUI/Inspector/BoundLineEdit.hpp"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopeGuard>

#include <utility>

namespace zentik {

namespace {

bool isHistoryKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
}

} // namespace

BoundLineEdit::BoundLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const bool wasHandling = std::exchange(isHandlingTyping_, true);
        const auto handled = qScopeGuard([this, wasHandling] { isHandlingTyping_ = wasHandling; });
        Q_EMIT typed(text);
    });
}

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

void BoundLineEdit::showStoredValue(const QString& text, bool subjectChanged) {
    const bool changedElsewhere = storesEveryEdit_ && !isHandlingTyping_ && text != storedText_;
    storedText_ = text;
    if (subjectChanged || changedElsewhere || !isBeingEdited()) {
        showValue(text);
    }
}

bool BoundLineEdit::leavesForAnotherControl(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::OtherFocusReason &&
           event.reason() != Qt::PopupFocusReason;
}

bool BoundLineEdit::event(QEvent* event) {
    // With nothing typed, or with every edit stored, undoing the field's own history would write an old
    // value as a new edit. Undo and redo then belong to the document, through the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && leavesHistoryKeysToWindow() &&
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
    if (leavesHistoryKeysToWindow() && isHistoryKey(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zentik
