#include "DesignUI/Panels/PagesSection.hpp"

#include "DesignUI/Panels/SectionHeader.hpp"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zentik {

PagesSection::PagesSection(const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), header_(new SectionHeader(QStringLiteral("Pages"), theme, this)),
      rows_(new LayerTreeRows(LayerTreeRows::Form::pageSummaries, theme, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(rows_);
    rows_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Asks for the height of all its rows, which the limit then caps.
    rows_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

void PagesSection::setActions(const PageListActions& actions) {
    LayerRowActions rowActions;
    rowActions.onSelect = actions.onSelect;
    rowActions.onMoveLayer = actions.onMovePage;
    rowActions.onDeleteLayer = actions.onDeletePage;
    rows_->setActions(std::move(rowActions));
    rows_->setOnMovePageToIndex(actions.onMovePageToIndex);
}

void PagesSection::setPages(std::vector<LayerTreeItem> pages, const std::optional<NodeID>& activePageId,
                            const SelectionState& selection) {
    std::vector<NodeID> highlighted;
    for (const LayerTreeItem& page : pages) {
        if (selection.contains(page.id) || activePageId == page.id) {
            highlighted.push_back(page.id);
        }
    }
    pageCount_ = static_cast<int>(pages.size());
    // Replacing the rows resets the list's model; the rows stay where the person (or a drag) scrolled them.
    const int scrolled = rows_->verticalScrollBar()->value();
    rows_->setRows(std::move(pages), highlighted, false);
    fitRowsHeight();
    rows_->verticalScrollBar()->setValue(scrolled);
}

void PagesSection::setRowsHeightLimit(std::optional<int> limit) {
    rowsHeightLimit_ = limit;
    fitRowsHeight();
}

void PagesSection::fitRowsHeight() {
    constexpr int rowPitch = LayerRowMetrics::rowHeight + LayerRowMetrics::rowSpacing;
    // Never fewer rows than this shown while there are as many; a long list never sets its column's height.
    constexpr int leastShownRows = 3;
    const int allRows = pageCount_ * rowPitch;
    rows_->setMinimumHeight(std::min(allRows, leastShownRows * rowPitch));
    rows_->setMaximumHeight(rowsHeightLimit_ ? std::min(allRows, std::max(*rowsHeightLimit_, rowPitch))
                                             : allRows);
}

void PagesSection::setTheme(const DesignEditorTheme& theme) {
    header_->setTheme(theme);
    rows_->setTheme(theme);
}

} // namespace zentik
