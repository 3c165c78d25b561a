/*
 * Builds a fixed set of style controls and ties each to the selected node through a binding.
 * Reading goes through style(), which fetches the node from the session every time; writing takes
 * a fresh copy, changes one part and hands the whole to writeStyle. No style is stored here, so
 * there is nothing to keep in step with the session. A change of node only alters a label and the
 * visibility of the text row.
 */
#include "DesignUI/Inspector/InspectorAppearanceSection.hpp"

#include "DesignUI/Inspector/InspectorFieldRow.hpp"
#include "DesignUI/Inspector/InspectorIntField.hpp"
#include "DesignUI/Inspector/InspectorNumberField.hpp"
#include "DesignUI/Inspector/InspectorOptionalNumberField.hpp"
#include "DesignUI/Inspector/PaintEditorRow.hpp"
#include "DesignUI/Inspector/ShadowEditorRow.hpp"
#include "DesignUI/Inspector/ShadowEditorRules.hpp"
#include "DesignUI/Services/DroppedError.hpp"
#include "DuzaziDurOred/Session/EditorSession.hpp"

#include <utility>

namespace zentik {

InspectorAppearanceSection::InspectorAppearanceSection(EditorSession& session,
                                                       std::shared_ptr<ColorChooser> colorChooser,
                                                       QWidget* parent)
    : InspectorPanelSection(QStringLiteral("Appearance"), parent), session_(session) {
    // Rows that wrap in a narrow column grow taller than the section's one-line size hint; a fixed height
    // would squeeze them, so the section takes the height its width needs (the column's stretch below it
    // takes any height left over).
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The bindings capture this, so the controls may use them only while the section lives.
    fill_ = new PaintEditorRow(QStringLiteral("Fill"), styleBinding(&StyleProperties::fill));
    stroke_ = new PaintEditorRow(QStringLiteral("Stroke"), styleBinding(&StyleProperties::stroke));
    numbers_ = {
        new InspectorNumberField(QStringLiteral("Stroke W"),
                                 styleNumberBinding(&StyleProperties::strokeWidth)),
        new InspectorNumberField(QStringLiteral("Radius"),
                                 styleNumberBinding(&StyleProperties::cornerRadius)),
        new InspectorNumberField(QStringLiteral("Opacity"), styleNumberBinding(&StyleProperties::opacity)),
    };
    // colorChooser is moved from here and must not be used further down.
    shadow_ = new ShadowEditorRow(shadowBinding(), std::move(colorChooser));
    fontSize_ =
        new InspectorOptionalNumberField(QStringLiteral("Size"), styleBinding(&StyleProperties::fontSize));
    fontWeight_ = new InspectorIntField(QStringLiteral("Weight"), styleBinding(&StyleProperties::fontWeight));
    // Size and weight share one row, so arrangeRows can show or hide both with a single call.
    textRow_ = new InspectorFieldRow({fontSize_, fontWeight_});
    addRow(fill_);
    addRow(stroke_);
    addRow(new InspectorFieldRow({numbers_[0], numbers_[1], numbers_[2]}));
    addRow(shadow_);
    addRow(textRow_);
}

// Returns a copy that callers may change freely. With no selected node it is a default style, so
// the getters have a value to show in that case too.
StyleProperties InspectorAppearanceSection::style() const {
    const std::optional<DesignNode> node = session_.selectedNode();
    return node ? node->authored.style : StyleProperties{};
}

void InspectorAppearanceSection::writeStyle(const StyleProperties& style) {
    runDroppingError("Changing the style", [&] { session_.updateSelectedStyle(style); });
}

// Value follows from the member pointer: strokeWidth, a double, gives an InspectorBinding<double>.
template <class Value>
InspectorBinding<Value> InspectorAppearanceSection::styleBinding(Value StyleProperties::*field) {
    return {[this, field] { return style().*field; },
            [this, field](const Value& value) {
                // The style is read at the moment of the edit, not when the binding was made.
                // Setting the stroke width from 1 to 3 on a node with radius 8 sends width 3 and
                // radius 8; a stale copy would undo changes made to other fields since.
                StyleProperties changed = style();
                changed.*field = value;
                writeStyle(changed);
            }};
}

InspectorBinding<double> InspectorAppearanceSection::styleNumberBinding(double StyleProperties::*field) {
    return styleBinding(field);
}

// The shadow is kept among the style's effects and not in a field of its own, so styleBinding
// cannot serve it. shownShadow picks it out for reading and effectsWithShadow works the new one
// into the current effects.
InspectorBinding<std::optional<StyleEffect>> InspectorAppearanceSection::shadowBinding() {
    return {[this] { return shownShadow(style().effects); },
            [this](const std::optional<StyleEffect>& shadow) {
                StyleProperties changed = style();
                changed.effects = effectsWithShadow(changed.effects, shadow);
                writeStyle(changed);
            }};
}

// Both the label and the visibility are set for either kind of node, since the same rows are
// reused and would otherwise keep the look of the previous one.
void InspectorAppearanceSection::arrangeRows(const DesignNode& node) {
    const bool text = node.type == NodeType::text;
    fill_->setLabel(text ? QStringLiteral("Text") : QStringLiteral("Fill"));
    textRow_->setVisible(text);
}

void InspectorAppearanceSection::resetLocalState() {
    fill_->resetLocalState();
    stroke_->resetLocalState();
}

} // namespace zentik
