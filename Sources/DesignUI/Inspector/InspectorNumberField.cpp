#include "DesignUI/Inspector/InspectorNumberField.hpp"

#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"

namespace zentik {

InspectorNumberField::InspectorNumberField(const QString& label, InspectorBinding<double> value,
                                           QWidget* parent)
    : InspectorCommittedField(label, parent), value_(std::move(value)) {
    lineEdit().showValue(boundText());
}

QString InspectorNumberField::boundText() const {
    return LocaleNumberText::format(value_.get(), 2);
}

void InspectorNumberField::write(const QString& text) {
    const std::optional<double> number = LocaleNumberText::parseDouble(text);
    if (number) {
        value_.set(*number);
    }
}

} // namespace zentik
