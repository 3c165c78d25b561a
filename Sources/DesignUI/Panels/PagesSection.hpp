#pragma once

#include "DesignInteraction/SelectionState.hpp"
#include "DesignUI/Panels/LayerTreeRows.hpp"

#include <QWidget>

#include <optional>

namespace zentik {

class SectionHeader;

// What the pages list asks of its placement.
struct PageListActions {
    std::function<void(const NodeID&)> onSelect;
    std::function<void(const NodeID&, std::int64_t)> onMovePage;
    std::function<void(const NodeID&, std::int64_t)> onMovePageToIndex;
    std::function<void(const NodeID&)> onDeletePage;
};

// The document's pages under the "Pages" header, one page-summary row each: a click makes the page active,
// the context menu deletes it, and a page dragged over other rows moves there while the drag goes on. The
// rows take the height of all pages up to the placement's limit, and scroll inside beyond it.
class PagesSection final : public QWidget {
    Q_OBJECT

  public:
    PagesSection(const DesignEditorTheme& theme, QWidget* parent = nullptr);

    void setActions(const PageListActions& actions);
    // A page is highlighted when it is selected or active.
    void setPages(std::vector<LayerTreeItem> pages, const std::optional<NodeID>& activePageId,
                  const SelectionState& selection);
    void setTheme(const DesignEditorTheme& theme);
    // The most height the rows take (at least one row); none: every page shows.
    void setRowsHeightLimit(std::optional<int> limit);

    LayerTreeRows& rows() noexcept { return *rows_; }
    SectionHeader& header() noexcept { return *header_; }

  private:
    void fitRowsHeight();

    SectionHeader* header_;
    LayerTreeRows* rows_;
    int pageCount_ = 0;
    std::optional<int> rowsHeightLimit_;
};

} // namespace zentik
