#pragma once

#include "DesignUI/Canvas/CommandReach.hpp"

#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace zentik {

// A uniform grid over the reaches of a command list in page points, so that drawing a part of the page at
// any scale visits only the commands that may draw there. Reaches that enter no tile enter no cell; areas
// that span very many cells are kept apart and checked on every query. Each reach is an entry that keeps its
// id while the list changes around it, and the list order is a lookup of its own: an edit of the list
// updates the cells of the entries it added, removed or moved, and renumbers positions without touching the
// cells.
class CommandGridIndex {
  public:
    using EntryId = std::uint32_t;

    CommandGridIndex() = default;
    explicit CommandGridIndex(double cellSize);
    // The reaches as entries in list order; `cellSize` in page points.
    CommandGridIndex(const std::vector<PageReach>& reaches, double cellSize);

    // The positions of the reaches that meet `drawingArea` at `renderScale`, in list order, so that drawing
    // keeps the paint order.
    std::vector<std::size_t> indicesMeeting(const QRectF& drawingArea, double renderScale) const;

    std::size_t size() const noexcept { return order_.size(); }
    EntryId entryAt(std::size_t position) const { return order_[position]; }
    const PageReach& reachOf(EntryId entry) const { return entries_[entry].reach; }

    // A new entry over `reach`, without a position until it is placed.
    EntryId add(const PageReach& reach);
    // Takes the entry out of the cells; it must leave the order in the same edit.
    void remove(EntryId entry);
    void setReach(EntryId entry, const PageReach& reach);
    // The `replaced` entries from position `first` on become `entries`, and the later ones shift to follow
    // them. After an edit every entry that was added and not removed stands in the order exactly once.
    void place(std::size_t first, std::size_t replaced, std::span<const EntryId> entries);

  private:
    struct CellRange {
        std::int64_t firstColumn, lastColumn, firstRow, lastRow;
        std::int64_t cellCount() const { return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1); }
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    struct Entry {
        PageReach reach;
        std::size_t position = 0;
    };

    CellRange cellsOf(const QRectF& area) const;
    static std::uint64_t cellKey(std::int64_t column, std::int64_t row);
    void enter(EntryId entry);
    void leave(EntryId entry);

    double cellSize_ = 1;
    std::vector<Entry> entries_;
    // Ids of removed entries, given again to the next added ones.
    std::vector<EntryId> freeEntries_;
    std::vector<EntryId> order_;
    std::unordered_map<std::uint64_t, std::vector<EntryId>> cells_;
    std::vector<EntryId> spanning_;
    // The largest margin of the entries since the index was made, by which a query looks beyond its area.
    double largestMargin_ = 0;
};

} // namespace zentik
