/*
 * Stacks a title and appended rows in one vertical layout and draws a line along the bottom edge.
 * refreshControls() passes a refresh on to the bound controls among its descendants. The title's
 * colour is set at construction and again on each palette change, while the line's colour is
 * looked up when painting.
 */
#include "DesignUI/Inspector/InspectorFormSection.hpp"

#include "DesignUI/Inspector/InspectorBoundControl.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"
#include "DesignUI/Theme/EditorPalette.hpp"
#include "DesignUI/Theme/SemanticColors.hpp"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zentik {

InspectorFormSection::InspectorFormSection(const QString& title, QWidget* parent)
    : QWidget(parent), title_(new QLabel(title, this)), rows_(new QVBoxLayout(this)) {
    // As tall as its rows: stacked sections never spread their rows apart.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title_->setFont(EditorDesignSystem::Typography::sectionTitle());
    rows_->setContentsMargins(padding, padding, padding, padding);
    rows_->setSpacing(rowSpacing);
    rows_->addWidget(title_);
    applyColors();
}

QString InspectorFormSection::title() const {
    return title_->text();
}

void InspectorFormSection::addRow(QWidget* row) {
    rows_->addWidget(row);
}

void InspectorFormSection::refreshControls(bool subjectChanged) {
    // findChildren() searches recursively, so controls nested in a row's container widgets are
    // reached as well as direct children.
    for (InspectorBoundControl* control : findChildren<InspectorBoundControl*>()) {
        control->refresh(subjectChanged);
    }
}

void InspectorFormSection::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

void InspectorFormSection::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The line is the last pixel row: at height 100 it fills y = 99, inside the bottom padding,
    // where no row covers it.
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     toQColor(semanticColor(SemanticColor::separator, paletteTheme(palette()))));
}

void InspectorFormSection::applyColors() {
    setWidgetTextColor(*title_, semanticColor(SemanticColor::secondary, paletteTheme(palette())));
}

} // namespace zentik
