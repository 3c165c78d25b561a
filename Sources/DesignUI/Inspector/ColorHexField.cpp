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
    // Every owner writes the colour as soon as the typed text reads as one.
    storeEveryEdit();
}

void ColorHexField::showColor(const ColorValue& color, bool subjectChanged) {
    showStoredValue(QString::fromStdString(color.rawValue()), subjectChanged);
}

void ColorHexField::focusOutEvent(QFocusEvent* event) {
    BoundLineEdit::focusOutEvent(event);
    // Text the colour rules took differently (trimmed, or refused) reads as stored once the edit is over.
    if (leavesForAnotherControl(*event)) {
        showValue(storedText());
    }
}

} // namespace zentik
