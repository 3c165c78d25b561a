/*
 * Builds a caption-and-value row from a field shell around an eliding label. The label holds the
 * only copy of the value, so reads and writes both go straight to it. The text colour is set once
 * on construction and again on each palette change.
 */
#include "DesignUI/Inspector/InspectorReadOnlyRow.hpp"

#include "DesignUI/Inspector/ElidingLabel.hpp"
#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Inspector/InspectorFieldShell.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QEvent>
#include <QVBoxLayout>

namespace zentik {

InspectorReadOnlyRow::InspectorReadOnlyRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), value_(new ElidingLabel(value)) {
    value_->setFont(EditorDesignSystem::Typography::control());
    // An ignored horizontal size hint keeps a long value from widening the inspector column; the
    // label takes whatever width the shell gives it.
    value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new InspectorFieldShell(label, value_, InspectorFieldBox::textPadding));
    applyColors();
}

QString InspectorReadOnlyRow::value() const {
    return value_->fullText();
}

void InspectorReadOnlyRow::setValue(const QString& value) {
    value_->setFullText(value);
}

void InspectorReadOnlyRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colour is worked out from the palette's theme and then stored on the label, so a theme
    // switch needs it computed again.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void InspectorReadOnlyRow::applyColors() {
    setWidgetTextColor(*value_, semanticColor(SemanticColor::secondary, paletteTheme(palette())));
}

} // namespace zentik
