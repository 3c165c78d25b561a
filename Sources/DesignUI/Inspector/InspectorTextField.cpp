#include "DesignUI/Inspector/InspectorTextField.hpp"

#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Inspector/InspectorLineEdit.hpp"

#include <QVBoxLayout>

namespace zentik {

InspectorTextField::InspectorTextField(const QString& label, InspectorBinding<QString> value, QWidget* parent)
    : InspectorBoundControl(parent), value_(std::move(value)), edit_(new InspectorLineEdit(label)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InspectorFieldShell(label, edit_, InspectorFieldBox::textPadding));
    // textEdited, not textChanged: showing the bound value must never write it back.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { value_.set(text); });
    edit_->showValue(value_.get());
}

void InspectorTextField::refresh(bool subjectChanged) {
    if (subjectChanged || !edit_->hasFocus()) {
        edit_->showValue(value_.get());
    }
}

} // namespace zentik
