/*
 * Shows a bound number as text and writes a typed one back to the binding if it parses and is
 * within both limits.
 */
#include "DesignUI/Inspector/InspectorNumberField.hpp"

#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"

#include <cmath>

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
    // Raising largest_ above largestMagnitude has no effect, as both must hold. NaN fails the
    // comparisons and is not written.
    if (number && std::fabs(*number) <= largest_ && std::fabs(*number) <= largestMagnitude) {
        value_.set(*number);
    }
}

} // namespace zentik
