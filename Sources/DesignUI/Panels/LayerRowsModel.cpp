/*
 * Turns a tree of layers into the flat list of rows that a Qt list view can show. A reset takes
 * the items over, walks them into rows and empties the id index. The rows hold plain pointers into
 * the stored items, so both are replaced together and no row entry may be kept across a reset. The
 * first look-up by id fills the index, which then serves until the next reset.
 */
#include "DesignUI/Panels/LayerRowsModel.hpp"

#include "DesignUI/Panels/LayerRowText.hpp"

namespace zentik {

// Takes the next item from the end of the work list, writes its row, then adds its children if it
// is expanded. For A with child B, followed by C, the list starts as C, A; A comes off and B goes
// on, so the rows are A at depth 0, B at 1, C at 0.
std::vector<LayerRowEntry> flattenLayerRows(const std::vector<LayerTreeItem>& items,
                                            const std::unordered_set<NodeID>& collapsedLayerIds,
                                            bool isFiltering) {
    std::vector<LayerRowEntry> rows;
    struct Pending {
        const LayerTreeItem* item;
        int depth;
    };
    std::vector<Pending> work;
    // The last item pushed is the first one taken, so a level goes on backwards to come off in
    // order.
    const auto pushReversed = [&work](const std::vector<LayerTreeItem>& level, int depth) {
        for (auto item = level.rbegin(); item != level.rend(); ++item) {
            work.push_back({&*item, depth});
        }
    };
    pushReversed(items, 0);
    // A window opens on thousands of rows and nothing collapsed: no row then asks the set.
    const bool expandsAll = isFiltering || collapsedLayerIds.empty();
    while (!work.empty()) {
        const Pending next = work.back();
        work.pop_back();
        const bool isExpanded = expandsAll || !collapsedLayerIds.contains(next.item->id);
        rows.push_back({next.item, next.depth, isExpanded});
        if (isExpanded) {
            pushReversed(next.item->children, next.depth + 1);
        }
    }
    return rows;
}

void LayerRowsModel::reset(std::vector<LayerTreeItem> items,
                           const std::unordered_set<NodeID>& collapsedLayerIds, bool isFiltering) {
    beginResetModel();
    // Stored before the walk, because the new rows must point into the model's own items.
    items_ = std::move(items);
    rows_ = flattenLayerRows(items_, collapsedLayerIds, isFiltering);
    rowById_.clear();
    isRowByIdIndexed_ = false;
    endResetModel();
}

QModelIndex LayerRowsModel::index(int row, int column, const QModelIndex& parent) const {
    const bool isRow = !parent.isValid() && column == 0 && row >= 0 && row < static_cast<int>(rows_.size());
    return isRow ? createIndex(row, column) : QModelIndex();
}

int LayerRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LayerRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const LayerTreeItem& item = *entry(index.row()).item;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(item.name);
    case Qt::ToolTipRole:
        return QString::fromStdString(layerHelpText(item));
    default:
        return {};
    }
}

std::optional<int> LayerRowsModel::rowOf(const NodeID& id) const {
    if (!isRowByIdIndexed_) {
        indexRowsById();
    }
    const auto found = rowById_.find(id);
    if (found == rowById_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void LayerRowsModel::indexRowsById() const {
    rowById_.reserve(rows_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // If an id occurs twice, emplace keeps the first, topmost row.
        rowById_.emplace(rows_[row].item->id, static_cast<int>(row));
    }
    isRowByIdIndexed_ = true;
}

} // namespace zentik
