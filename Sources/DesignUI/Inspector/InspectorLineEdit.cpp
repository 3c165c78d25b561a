#include "DesignUI/Inspector/InspectorLineEdit.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"

#include <QKeyEvent>

namespace zentik {

namespace {

bool isHistoryKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
}

} // namespace

InspectorLineEdit::InspectorLineEdit(const QString& label, QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setFont(EditorDesignSystem::Typography::control());
    setPlaceholderText(label);
    setAccessibleName(label);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
}

void InspectorLineEdit::showValue(const QString& text) {
    if (this->text() != text) {
        setText(text);
    }
    setModified(false);
}

bool InspectorLineEdit::event(QEvent* event) {
    // With nothing typed, the field's own history holds only values shown before: undoing it would write an
    // old value as a new edit. Undo and redo then belong to the document, through the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride && !isModified() &&
        isHistoryKey(static_cast<const QKeyEvent&>(*event))) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void InspectorLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!isModified() && isHistoryKey(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace zentik
