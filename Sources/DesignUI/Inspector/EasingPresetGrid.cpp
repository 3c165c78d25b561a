/*
 * Makes one cell per preset and lays them out again when a resize changes how many columns fit.
 */
#include "DesignUI/Inspector/EasingPresetGrid.hpp"

#include "DesignUI/Inspector/EasingPresetCell.hpp"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace zentik {

EasingPresetGrid::EasingPresetGrid(std::function<void(AnimationEasingPreset)> onSelect, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(spacing);
    for (const AnimationEasingPreset preset : allCases<AnimationEasingPreset>()) {
        auto* cell = new EasingPresetCell(preset, this);
        connect(cell, &EasingPresetCell::clicked, this, [onSelect, preset] { onSelect(preset); });
        // cell() uses the preset's numeric value as an index, so the cells must stand in that
        // order.
        cells_.push_back(cell);
    }
    placeCells(1);
}

int EasingPresetGrid::columnsFor(int width) {
    // Since n columns need 70n + 6(n - 1), one more gap is added to the width before dividing: 298
    // gives 304 / 76 = 4 columns, 297 gives 3.
    return std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void EasingPresetGrid::setSelected(AnimationEasingPreset preset) {
    for (EasingPresetCell* cell : cells_) {
        cell->setSelected(cell->preset() == preset);
    }
}

EasingPresetCell& EasingPresetGrid::cell(AnimationEasingPreset preset) const {
    return *cells_.at(static_cast<std::size_t>(preset));
}

void EasingPresetGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCells(columnsFor(event->size().width()));
}

void EasingPresetGrid::placeCells(int columns) {
    if (columns == columns_) {
        return;
    }
    for (EasingPresetCell* cell : cells_) {
        grid_->removeWidget(cell);
    }
    // Covers old and new columns alike: going from 4 to 2, columns 2 and 3 drop to stretch 0, or
    // they would keep their share of the width while empty.
    for (int column = 0; column < std::max(columns, columns_); ++column) {
        grid_->setColumnStretch(column, column < columns ? 1 : 0);
    }
    columns_ = columns;
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        const int position = static_cast<int>(index);
        // Fills row by row: with 4 columns, index 5 lands in row 1, column 1.
        grid_->addWidget(cells_[index], position / columns, position % columns);
    }
}

} // namespace zentik
