/*
 * Turns a list of strings into one form row holding a two-column grid of boxed labels. The
 * constructor does all the building; afterwards the cells are reached by their position in that
 * list.
 */
#include "DesignUI/Inspector/InspectorSection.hpp"

#include "DesignUI/Inspector/InspectorFieldBox.hpp"
#include "DesignUI/Theme/EditorDesignSystem.hpp"

#include <QGridLayout>
#include <QLabel>

namespace zentik {
namespace {

constexpr int columnCount = 2;
constexpr int columnSpacing = 8;
constexpr int minimumColumnWidth = 10;

} // namespace

InspectorSection::InspectorSection(const QString& title, const QStringList& rows, QWidget* parent)
    : InspectorFormSection(title, parent) {
    auto* gridHolder = new QWidget;
    auto* grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(rowSpacing);
    for (int column = 0; column < columnCount; ++column) {
        // Equal stretch on both columns keeps them the same width, even when an odd number of
        // entries leaves the last right-hand place empty.
        grid->setColumnStretch(column, 1);
        grid->setColumnMinimumWidth(column, minimumColumnWidth);
    }
    for (int index = 0; index < rows.size(); ++index) {
        auto* text = new QLabel(rows.at(index));
        text->setFont(EditorDesignSystem::Typography::control());
        // Without the ignored width, a long text would claim more room and upset the equal
        // columns.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* cell = new InspectorFieldBox(text, InspectorFieldBox::textPadding);
        cells_.append(cell);
        grid->addWidget(cell, index / columnCount, index % columnCount);
    }
    addRow(gridHolder);
}

// The index must be from 0 to cellCount() - 1; it isn't checked here.
QWidget* InspectorSection::cell(int index) const {
    return cells_.at(index);
}

int InspectorSection::cellCount() const {
    return static_cast<int>(cells_.size());
}

} // namespace zentik
