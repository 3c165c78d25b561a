/*
 * Carries an optional whole number between a binding and a line of text: boundText formats the
 * bound value, or gives an empty text when there is none, and write parses a text and sets the
 * binding.
 */
#include "DesignUI/Inspector/InspectorIntField.hpp"

#include "DesignUI/Inspector/InspectorLineEdit.hpp"
#include "DesignUI/Services/LocaleNumberText.hpp"

namespace zentik {

InspectorIntField::InspectorIntField(const QString& label,
                                     InspectorBinding<std::optional<std::int64_t>> value, QWidget* parent)
    : InspectorCommittedField(label, parent), value_(std::move(value)) {
    lineEdit().showValue(boundText());
}

QString InspectorIntField::boundText() const {
    const std::optional<std::int64_t> value = value_.get();
    return value ? LocaleNumberText::formatInt64(*value) : QString();
}

void InspectorIntField::write(const QString& text) {
    if (text.trimmed().isEmpty()) {
        value_.set(std::nullopt);
        return;
    }
    const std::optional<std::int64_t> number = LocaleNumberText::parseInt64(text);
    constexpr auto largest = static_cast<std::int64_t>(largestMagnitude);
    // A text that does not parse, or a number outside -largest to largest, leaves the binding
    // untouched.
    if (number && *number >= -largest && *number <= largest) {
        value_.set(number);
    }
}

} // namespace zentik
