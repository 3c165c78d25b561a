#include "DesignUI/Inspector/InspectorCommittedField.hpp"

#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"

#include <QEvent>
#include <QFocusEvent>
#include <QVBoxLayout>

namespace zentik {

InspectorCommittedField::InspectorCommittedField(const QString& label, QWidget* parent)
    : InspectorBoundControl(parent), edit_(new InspectorLineEdit(label)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InspectorFieldShell(label, edit_, InspectorFieldBox::textPadding));
    connect(edit_, &QLineEdit::returnPressed, this, &InspectorCommittedField::commit);
    edit_->installEventFilter(this);
}

InspectorCommittedField::~InspectorCommittedField() {
    // The line edit loses the focus as it goes, when the binding's owner may be gone already.
    edit_->removeEventFilter(this);
}

void InspectorCommittedField::refresh(bool subjectChanged) {
    // Showing the value also marks the text unedited, so a focus loss after the node changed commits nothing.
    // While the person types, the field still learns the stored value, which an undo there puts back.
    edit_->showStoredValue(boundText(), subjectChanged);
}

void InspectorCommittedField::changeEvent(QEvent* event) {
    InspectorBoundControl::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        refresh(false);
    }
}

bool InspectorCommittedField::eventFilter(QObject* watched, QEvent* event) {
    // Only a move within the window shows the stored value without an edit: a window losing the keys (or
    // closing, while the binding's owner may be going) or a focus the program clears keeps the text.
    if (watched == edit_ && event->type() == QEvent::FocusOut &&
        (edit_->isModified() ||
         InspectorLineEdit::leavesForAnotherControl(static_cast<const QFocusEvent&>(*event)))) {
        commit();
    }
    return InspectorBoundControl::eventFilter(watched, event);
}

void InspectorCommittedField::commit() {
    if (edit_->isModified()) {
        const QString typed = edit_->text();
        edit_->setModified(false);
        write(typed);
    }
    // Also without an edit: the value may have changed (an undo) while the field had the focus.
    edit_->showValue(boundText());
}

} // namespace zentik
