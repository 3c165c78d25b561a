#pragma once

#include "DuzaziDurOred/Session/State/LayerTreeItem.hpp"

#include <QAbstractListModel>

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zentik {

// One visible row of the tree: the item it shows, its nesting level and whether its children are shown.
struct LayerRowEntry {
    const LayerTreeItem* item = nullptr;
    int depth = 0;
    bool isExpanded = true;
};

// The rows on screen, top to bottom: every item, followed by its children when it is expanded (a filter
// expands every row). Walks with a work list, since trees may be deep.
std::vector<LayerRowEntry> flattenLayerRows(const std::vector<LayerTreeItem>& items,
                                            const std::unordered_set<NodeID>& collapsedLayerIds,
                                            bool isFiltering);

// The flat list behind the rows view. Owns the items so that each row can point into them; a reset replaces
// every row, and rows are found by node id (indexed on the first look-up: a window opens on thousands of
// rows and often looks none up).
class LayerRowsModel final : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    void reset(std::vector<LayerTreeItem> items, const std::unordered_set<NodeID>& collapsedLayerIds,
               bool isFiltering);

    // The view asks for every row's index each time it lays the rows out; the base class checks each through
    // two more virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const LayerRowEntry& entry(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    std::optional<int> rowOf(const NodeID& id) const;
    const std::vector<LayerTreeItem>& items() const noexcept { return items_; }

  private:
    void indexRowsById() const;

    std::vector<LayerTreeItem> items_;
    std::vector<LayerRowEntry> rows_;
    mutable std::unordered_map<NodeID, int> rowById_;
    mutable bool isRowByIdIndexed_ = false;
};

} // namespace zentik
