#include "DesignUI/Inspector/ColorHexField.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"

namespace zentik {

namespace {

constexpr int hexPixelSize = 10;

} // namespace

ColorHexField::ColorHexField(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(QStringLiteral("Hex"));
    setFont(EditorDesignSystem::Typography::monospaced(hexPixelSize));
}

void ColorHexField::showColor(const ColorValue& color) {
    const QString text = QString::fromStdString(color.rawValue());
    if (hasFocus() || text == this->text()) {
        return;
    }
    setText(text);
}

} // namespace zentik
