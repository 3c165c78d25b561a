/*
 * Styles a line edit once, at construction, with its label doubling as the accessible name.
 */
#include "DesignUI/Inspector/InspectorLineEdit.hpp"

#include "DesignUI/Theme/EditorDesignSystem.hpp"

namespace zentik {

InspectorLineEdit::InspectorLineEdit(const QString& label, QWidget* parent) : BoundLineEdit(parent) {
    setFrame(false);
    setFont(EditorDesignSystem::Typography::control());
    setPlaceholderText(label);
    setAccessibleName(label);
    QPalette transparent = palette();
    // Made on a copy of the palette, so the other colour roles are kept.
    transparent.setColor(QPalette::Base, Qt::transparent);
    setPalette(transparent);
}

} // namespace zentik
