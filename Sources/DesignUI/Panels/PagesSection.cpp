#include "DesignUI/Panels/PagesSection.hpp"

#include "DesignUI/Panels/SectionHeader.hpp"

#include <QVBoxLayout>

namespace zentik {

PagesSection::PagesSection(const DesignEditorTheme& theme, QWidget* parent)
    : QWidget(parent), header_(new SectionHeader(QStringLiteral("Pages"), theme, this)),
      rows_(new LayerTreeRows(LayerTreeRows::Form::pageSummaries, theme, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addWidget(rows_);
    rows_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    const int rowCount = static_cast<int>(pages.size());
    rows_->setRows(std::move(pages), highlighted, false);
    // The list shows every page without scrolling; the layers tab scrolls as a whole.
    rows_->setFixedHeight(rowCount * (LayerRowMetrics::rowHeight + LayerRowMetrics::rowSpacing));
}

void PagesSection::setTheme(const DesignEditorTheme& theme) {
    header_->setTheme(theme);
    rows_->setTheme(theme);
}

} // namespace zentik
