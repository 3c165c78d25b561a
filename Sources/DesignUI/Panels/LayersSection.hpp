#pragma once

#include "DesignUI/Panels/LayerFilters.hpp"
#include "DesignUI/Panels/LayerRowActions.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zentik {

class CommentListSection;
class EditorSession;
class LayerTreeRows;
class LeftSidebarFilterField;
class PagesSection;
class SectionHeader;
class SegmentedControl;
class SessionBridge;
class SessionFieldSet;

// The layers tab of the project panel: the pages list, then the object tree with its search field, the
// batch bar of the selection, the state and kind pickers and the rows, then the comment list. It keeps no
// document data: the filtered tree is computed from the session once per change of the document or the
// filter, and every change goes through the session, its refusals dropped.
class LayersSection final : public QWidget {
    Q_OBJECT

  public:
    static constexpr int batchButtonCount = 5;

    LayersSection(SessionBridge& bridge, const DesignEditorTheme& theme, QWidget* parent = nullptr);
    ~LayersSection() override;

    void setTheme(const DesignEditorTheme& theme);

    const LayerFilter& filter() const noexcept { return filter_; }
    bool isFilteringLayers() const { return zentik::isFilteringLayers(filter_); }
    const std::vector<LayerTreeItem>& filteredTree() const;
    // What the rows' controls and menu do.
    const LayerRowActions& rowActions() const noexcept { return rowActions_; }

    // Expands the rows above the primary selected layer, then on the next turn scrolls its row to the middle.
    void revealSelection();

    PagesSection& pages() const noexcept { return *pages_; }
    SectionHeader& header() const noexcept { return *header_; }
    LeftSidebarFilterField& searchField() const noexcept { return *search_; }
    QWidget& batchBar() const noexcept { return *batchBar_; }
    // The bar's label and buttons exist from the first non-empty selection on.
    QLabel& batchCount() const noexcept { return *batchCount_; }
    QToolButton& batchButton(int index) const { return *batchButtons_.at(static_cast<std::size_t>(index)); }
    SegmentedControl& stateFilter() const noexcept { return *stateFilter_; }
    QComboBox& kindFilter() const noexcept { return *kindFilter_; }
    LayerTreeRows& tree() const noexcept { return *tree_; }
    QLabel& noLayers() const noexcept { return *noLayers_; }
    CommentListSection& comments() const noexcept { return *comments_; }

  protected:
    void changeEvent(QEvent* event) override;
    // The pages list keeps to a third of the tab, so the object tree below keeps its room.
    void resizeEvent(QResizeEvent* event) override;

  private:
    EditorSession& session() const;
    void fillBatchBar();
    // The bar's label and button symbols in the theme's colours, once they exist.
    void tintBatchBar();
    QWidget* makeKindRow();
    void wireRowActions();
    void wirePageActions();
    void sessionChanged(const SessionFieldSet& fields);
    void setFilter(LayerFilter filter);
    // The filtered layer tree when it differs from the rows shown.
    std::optional<std::vector<LayerTreeItem>> changedRows() const;
    // The rows hold the tree they show, so no other copy is kept.
    void showRows(std::vector<LayerTreeItem> rows);
    void showPages();
    void showBatchBar();
    void scrollToRow(const NodeID& id);

    SessionBridge& bridge_;
    DesignEditorTheme theme_;
    LayerFilter filter_;
    LayerRowActions rowActions_;
    std::optional<NodeID> primaryId_;
    // The selection the rows show: a load reports the selection even when it kept it.
    std::vector<NodeID> shownSelection_;
    EditorProjectPanelTab projectTab_;

    QVBoxLayout* column_;
    PagesSection* pages_;
    QFrame* pagesDivider_;
    SectionHeader* header_;
    LeftSidebarFilterField* search_;
    QWidget* batchBar_ = nullptr;
    QLabel* batchCount_ = nullptr;
    std::array<QToolButton*, batchButtonCount> batchButtons_{};
    SegmentedControl* stateFilter_;
    QLabel* kindTitle_;
    QLabel* kindLabel_;
    QComboBox* kindFilter_ = nullptr;
    LayerTreeRows* tree_;
    QLabel* noLayers_;
    QFrame* commentsDivider_;
    CommentListSection* comments_;
};

} // namespace zentik
