/*
 * Finds the commands that may draw within a rectangle by listing their page areas in the square
 * cells of a hash map. Adding, removing and changing an entry keep its cells in step with its
 * reach through enter and leave, while place touches just the order and the positions. A query
 * converts its area to page points, gathers candidates from the cells and from the list of very
 * large areas, tests them at the asked scale and sorts the hits by position. Since leave finds the
 * cells from the stored reach, it has to run before that reach is overwritten.
 */
#include "DesignUI/Canvas/CommandGridIndex.hpp"

#include "DesignUI/Canvas/RenderCommandScaling.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// An area over more cells than this is cheaper to test on every query than to list in each cell.
constexpr std::int64_t mostCellsListed = 256;

} // namespace

// A size of zero, below zero or NaN becomes 1, because cellsOf divides by it.
CommandGridIndex::CommandGridIndex(double cellSize) : cellSize_(cellSize > 0 ? cellSize : 1) {}

CommandGridIndex::CommandGridIndex(const std::vector<PageReach>& reaches, double cellSize)
    : CommandGridIndex(cellSize) {
    entries_.reserve(reaches.size());
    order_.reserve(reaches.size());
    for (std::size_t position = 0; position < reaches.size(); ++position) {
        const EntryId entry = add(reaches[position]);
        // No id has been freed yet, so ids and positions coincide here; later edits let them drift
        // apart.
        entries_[entry].position = position;
        order_.push_back(entry);
    }
}

std::vector<std::size_t> CommandGridIndex::indicesMeeting(const QRectF& drawingArea,
                                                          double renderScale) const {
    const double scale = appliedScale(renderScale);
    const bool finite = std::isfinite(drawingArea.x()) && std::isfinite(drawingArea.y()) &&
                        std::isfinite(drawingArea.width()) && std::isfinite(drawingArea.height());
    // Written as !(scale > 0) so that NaN is turned away too; the scale is a divisor below.
    if (drawingArea.isEmpty() || !finite || !(scale > 0)) {
        return {};
    }
    std::vector<std::size_t> found;
    // An entry stands in each cell its area touches, so its position may be recorded several
    // times; the sort and unique at the end drop the repeats.
    const auto take = [&](EntryId entry) {
        if (entries_[entry].reach.at(renderScale).intersects(drawingArea)) {
            found.push_back(entries_[entry].position);
        }
    };
    std::for_each(spanning_.begin(), spanning_.end(), take);
    // An entry's cells hold its page area; its margin of drawing points may reach the area from beyond them.
    const QRectF grown =
        drawingArea.adjusted(-largestMargin_, -largestMargin_, largestMargin_, largestMargin_);
    // With cells of 100, a scale of 2 and a largest margin of 4, an area from x 204 to 396 grows
    // to 200 to 400, which is 100 to 200 in page points and so columns 1 to 2.
    const CellRange range =
        cellsOf(QRectF(grown.x() / scale, grown.y() / scale, grown.width() / scale, grown.height() / scale));
    // Far zoomed out, the range can name more cells than the map holds; walking the held ones
    // bounds the work. Entries from outside the range are then visited too, and the test in `take`
    // decides on them.
    if (range.cellCount() > static_cast<std::int64_t>(cells_.size())) {
        for (const auto& [key, entries] : cells_) {
            std::for_each(entries.begin(), entries.end(), take);
        }
    } else {
        for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
            for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
                if (const auto cell = cells_.find(cellKey(column, row)); cell != cells_.end()) {
                    std::for_each(cell->second.begin(), cell->second.end(), take);
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

CommandGridIndex::EntryId CommandGridIndex::add(const PageReach& reach) {
    EntryId entry = 0;
    if (freeEntries_.empty()) {
        entry = static_cast<EntryId>(entries_.size());
        // Position 0 is a placeholder that a query would report as it stands, so place has to
        // number the entry before the next query.
        entries_.push_back({reach, 0});
    } else {
        entry = freeEntries_.back();
        freeEntries_.pop_back();
        entries_[entry] = {reach, 0};
    }
    enter(entry);
    return entry;
}

void CommandGridIndex::remove(EntryId entry) {
    // Reads the stored reach to find the cells, so it comes before the reach is cleared. The id
    // freed last is the first one add hands out again.
    leave(entry);
    entries_[entry].reach = PageReach();
    freeEntries_.push_back(entry);
}

void CommandGridIndex::setReach(EntryId entry, const PageReach& reach) {
    PageReach& held = entries_[entry].reach;
    // Equal cell ranges also mean the same choice between cells and spanning_, so nothing needs
    // relisting. With cells of 100, a move from 10 to 50 to 20 to 60 stays in column 0.
    const bool sameCells = held.area.has_value() == reach.area.has_value() &&
                           (!reach.area || cellsOf(*held.area) == cellsOf(*reach.area));
    if (sameCells) {
        held = reach;
        largestMargin_ = std::max(largestMargin_, reach.margin);
        return;
    }
    leave(entry);
    held = reach;
    enter(entry);
}

// `first` + `replaced` must not exceed the size of the order. Replacing two entries from position
// 1 of A B C D by X gives A X D, and X and D are renumbered.
void CommandGridIndex::place(std::size_t first, std::size_t replaced, std::span<const EntryId> entries) {
    const auto from = order_.begin() + static_cast<std::ptrdiff_t>(first);
    if (replaced == entries.size()) {
        std::copy(entries.begin(), entries.end(), from);
    } else {
        order_.erase(from, from + static_cast<std::ptrdiff_t>(replaced));
        // Takes a fresh iterator, because the erase invalidated `from`.
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(first), entries.begin(), entries.end());
    }
    // Positions before `first` are as they were; later ones renumber only when the edit shifted them.
    const std::size_t last = replaced == entries.size() ? first + entries.size() : order_.size();
    for (std::size_t position = first; position < last; ++position) {
        entries_[order_[position]].position = position;
    }
}

void CommandGridIndex::enter(EntryId entry) {
    const PageReach& reach = entries_[entry].reach;
    if (!reach.area) {
        return;
    }
    // Raised but never lowered, even when the entry with the largest margin goes: too large a
    // value makes queries visit more cells, while too small a one would miss entries.
    largestMargin_ = std::max(largestMargin_, reach.margin);
    const CellRange range = cellsOf(*reach.area);
    if (range.cellCount() > mostCellsListed) {
        spanning_.push_back(entry);
        return;
    }
    for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
        for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
            cells_[cellKey(column, row)].push_back(entry);
        }
    }
}

void CommandGridIndex::leave(EntryId entry) {
    const std::optional<QRectF>& area = entries_[entry].reach.area;
    if (!area) {
        return;
    }
    // The order within a cell does not matter: a query sorts what it finds by position.
    const auto takeOut = [entry](std::vector<EntryId>& entries) {
        const auto found = std::find(entries.begin(), entries.end(), entry);
        if (found != entries.end()) {
            *found = entries.back();
            entries.pop_back();
        }
    };
    const CellRange range = cellsOf(*area);
    // The same test on the same area as in enter, so the entry is sought where it was put.
    if (range.cellCount() > mostCellsListed) {
        takeOut(spanning_);
        return;
    }
    for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
        for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
            const auto cell = cells_.find(cellKey(column, row));
            if (cell == cells_.end()) {
                continue;
            }
            takeOut(cell->second);
            // Only cells that hold entries count, so that a query over many cells visits the held ones.
            if (cell->second.empty()) {
                cells_.erase(cell);
            }
        }
    }
}

CommandGridIndex::CellRange CommandGridIndex::cellsOf(const QRectF& area) const {
    // Areas reach at most the surface's length at the least scale, far within these bounds; the clamp keeps
    // hostile ones there.
    const auto cell = [this](double value) {
        // Rounds down instead of towards zero, so that -0.5 falls in cell -1 and not in cell 0.
        // The clamp comes before the cast, since casting a double beyond the integer's range is
        // undefined.
        return static_cast<std::int64_t>(std::clamp(std::floor(value / cellSize_), -1e9, 1e9));
    };
    return {cell(area.left()), cell(area.right()), cell(area.top()), cell(area.bottom())};
}

std::uint64_t CommandGridIndex::cellKey(std::int64_t column, std::int64_t row) {
    // The column fills the upper 32 bits and the row the lower: column 1, row 2 gives 0x100000002.
    // Without the mask a negative row would sign-extend into the column's bits. The clamp in
    // cellsOf keeps both within 32 bits, so different cells get different keys.
    return (static_cast<std::uint64_t>(column) << 32U) ^ static_cast<std::uint64_t>(row & 0xFFFFFFFF);
}

} // namespace zentik
