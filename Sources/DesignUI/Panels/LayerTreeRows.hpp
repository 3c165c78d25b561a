#pragma once

#include "DesignUI/Panels/LayerNameField.hpp"
#include "DesignUI/Panels/LayerRowActions.hpp"
#include "DesignUI/Panels/LayerRowDelegate.hpp"
#include "DesignUI/Panels/LayerRowsModel.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QListView>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class QMenu;
class QMimeData;

namespace zentik {

class DragEdgeScroller;

// The object tree's rows, or in its page-summary form the rows of the pages list: one list view over a flat
// model of the visible rows, painted by LayerRowDelegate, so that a large tree costs a few widgets only.
// Every change goes out through the actions; the placement refreshes the rows with `setRows`.
class LayerTreeRows final : public QListView {
    Q_OBJECT

  public:
    enum class Form { layers, pageSummaries };

    LayerTreeRows(Form form, const DesignEditorTheme& theme, QWidget* parent = nullptr);
    ~LayerTreeRows() override;

    void setActions(LayerRowActions actions) { actions_ = std::move(actions); }
    // Pages only: a page dragged over another page's row moves there at once.
    void setOnMovePageToIndex(std::function<void(const NodeID&, std::int64_t)> action) {
        onMovePageToIndex_ = std::move(action);
    }
    void setTheme(const DesignEditorTheme& theme);

    // Replaces every row; `highlightedIds` are the rows drawn as selected.
    void setRows(std::vector<LayerTreeItem> items, const std::vector<NodeID>& highlightedIds,
                 bool isFiltering);

    const std::unordered_set<NodeID>& collapsedLayerIds() const noexcept { return collapsedLayerIds_; }
    void setCollapsedLayerIds(std::unordered_set<NodeID> ids);
    // Flips the row between expanded and collapsed; while filtering the change shows once the filter ends.
    void toggleExpanded(const NodeID& id);

    const LayerRowsModel& rowsModel() const noexcept { return *model_; }
    std::optional<QRect> rowRect(const NodeID& id) const;
    std::optional<LayerRowGeometry> rowGeometry(const NodeID& id) const;
    LayerRowLook rowLook(int row) const;

    // The drag of a row begins: its id becomes the dragged one and travels as plain text.
    std::unique_ptr<QMimeData> beginRowDrag(const NodeID& id);
    // The drag ended, wherever it was released.
    void rowDragEnded();
    const std::optional<NodeID>& draggedLayerId() const noexcept { return draggedLayerId_; }
    const std::optional<NodeID>& draggedPageId() const noexcept { return draggedPageId_; }

    // A press on a control of the row, as a click on it would make; for assistive technology.
    void pressRowControl(int row, LayerRowControl control);

    std::unique_ptr<QMenu> contextMenuFor(const NodeID& id);
    // The one rename field, on the first selected layer row; hidden when there is none, and made with the
    // first selected layer row (never in the pages list), so null before it.
    LayerNameField* renameField() const noexcept { return renameField_; }
    void commitRename();
    // The rename is over (Return or Escape): the field gives the keys back to the rows and shows the name
    // from its start; Escape first puts the stored name back.
    void endRename();
    void cancelRename();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void updateGeometries() override;

  private:
    struct RenameDraft {
        NodeID id;
        std::string name;
        bool isEdited = false;
    };

    bool isPages() const noexcept { return form_ == Form::pageSummaries; }
    std::optional<int> rowAtPoint(const QPoint& point) const;
    void clickRow(int row, const QPoint& point, Qt::KeyboardModifiers modifiers);
    void clickControl(LayerRowControl control, const LayerTreeItem& item);
    void startRowDrag(const NodeID& id);
    void hoverRows(const QPoint& point);
    void dragOver(const QPoint& point);
    void stopEdgeScrolling();
    void enterPageRow(int row);
    void dropOnLayerRow(QDropEvent& event);
    void clearDropFeedback();
    void syncRenameField();
    void placeRenameField();
    bool dropAllowedSomewhere(const NodeID& dragged, const NodeID& target) const;
    LayerNameField& madeRenameField();

    Form form_;
    LayerRowActions actions_;
    std::function<void(const NodeID&, std::int64_t)> onMovePageToIndex_;
    LayerRowsModel* model_;
    LayerRowDelegate* delegate_;
    std::unordered_set<NodeID> highlightedIds_;
    std::unordered_set<NodeID> collapsedLayerIds_;
    bool isFiltering_ = false;

    std::optional<NodeID> draggedLayerId_;
    std::optional<NodeID> draggedPageId_;
    std::optional<NodeID> dropTargetId_;
    bool dropTargetAllowed_ = false;
    std::optional<NodeID> hoveredPageId_;
    std::optional<NodeID> pressedId_;
    QPoint pressPoint_;

    LayerNameField* renameField_ = nullptr;
    std::optional<RenameDraft> draft_;
    // Pages only: a page dragged to the list's edge scrolls it, so a live move reaches every page.
    DragEdgeScroller* edgeScroller_ = nullptr;
};

} // namespace zentik
