#include "DesignUI/Inspector/ColorHexField.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"

#include <QFocusEvent>

namespace zentik {

namespace {

constexpr int hexPixelSize = 10;

} // namespace

ColorHexField::ColorHexField(QWidget* parent) : BoundLineEdit(parent) {
    setPlaceholderText(QStringLiteral("Hex"));
    setFont(EditorDesignSystem::Typography::monospaced(hexPixelSize));
}

void ColorHexField::showColor(const ColorValue& color, bool subjectChanged) {
    storedText_ = QString::fromStdString(color.rawValue());
    if (subjectChanged || !isBeingEdited()) {
        showValue(storedText_);
    }
}

void ColorHexField::focusOutEvent(QFocusEvent* event) {
    BoundLineEdit::focusOutEvent(event);
    // Text the colour rules took differently (trimmed, or refused) reads as stored once the edit is over.
    if (leavesForAnotherControl(*event)) {
        showValue(storedText_);
    }
}

} // namespace zentik
