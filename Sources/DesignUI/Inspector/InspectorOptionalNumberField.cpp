/*
 * Shows a bound number that may be absent, as an empty text in that case, and turns a typed text
 * back into a number or an absence.
 */
#include "DesignUI/Inspector/InspectorOptionalNumberField.hpp"

#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"

#include <cmath>

namespace zentik {

InspectorOptionalNumberField::InspectorOptionalNumberField(const QString& label,
                                                           InspectorBinding<std::optional<double>> value,
                                                           QWidget* parent)
    : InspectorCommittedField(label, parent), value_(std::move(value)) {
    lineEdit().showValue(boundText());
}

QString InspectorOptionalNumberField::boundText() const {
    const std::optional<double> value = value_.get();
    return value ? LocaleNumberText::format(*value, 2) : QString();
}

void InspectorOptionalNumberField::write(const QString& text) {
    // Tested before parsing, so clearing the field removes the value while an unreadable text
    // leaves it as it was.
    if (text.trimmed().isEmpty()) {
        value_.set(std::nullopt);
        return;
    }
    const std::optional<double> number = LocaleNumberText::parseDouble(text);
    // The limit holds for both signs.
    if (number && std::fabs(*number) <= largestMagnitude) {
        value_.set(number);
    }
}

} // namespace zentik
