#include "DesignUI/Inspector/InspectorTextField.hpp"

#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"

#include <QFocusEvent>
#include <QVBoxLayout>

namespace zentik {

InspectorTextField::InspectorTextField(const QString& label, InspectorBinding<QString> value, QWidget* parent)
    : InspectorBoundControl(parent), value_(std::move(value)), edit_(new InspectorLineEdit(label)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InspectorFieldShell(label, edit_, InspectorFieldBox::textPadding));
    edit_->storeEveryEdit();
    // Typed, not textChanged: showing the bound value must never write it back.
    connect(edit_, &BoundLineEdit::typed, this, [this](const QString& text) {
        value_.set(text);
        edit_->showStoredValue(value_.get(), false);
    });
    edit_->showStoredValue(value_.get(), true);
    edit_->installEventFilter(this);
}

InspectorTextField::~InspectorTextField() {
    // The line edit loses the focus as it goes, when the binding's owner may be gone already.
    edit_->removeEventFilter(this);
}

void InspectorTextField::refresh(bool subjectChanged) {
    edit_->showStoredValue(value_.get(), subjectChanged);
}

bool InspectorTextField::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the field shows what was stored: a keystroke the binding refused ("250px" in a width) stays
    // no longer. A context menu, a window losing the keys (or closing, while the binding's owner may be
    // going) or a focus the program clears keeps the text.
    if (watched == edit_ && event->type() == QEvent::FocusOut &&
        InspectorLineEdit::leavesForAnotherControl(static_cast<const QFocusEvent&>(*event))) {
        edit_->showStoredValue(value_.get(), true);
    }
    return InspectorBoundControl::eventFilter(watched, event);
}

} // namespace zentik
