#pragma once

#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zentik {

// A uniform grid over the areas of a command list, so that drawing a part of the page visits only the
// commands that may draw there. Areas that are empty enter no cell; areas that span very many cells are
// kept apart and checked on every query.
class CommandGridIndex {
  public:
    CommandGridIndex() = default;
    CommandGridIndex(std::vector<QRectF> areas, double cellSize);

    // The positions of the areas that meet `area`, in list order, so that drawing keeps the paint order.
    std::vector<std::size_t> indicesMeeting(const QRectF& area) const;

  private:
    struct CellRange {
        std::int64_t firstColumn, lastColumn, firstRow, lastRow;
        std::int64_t cellCount() const { return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1); }
    };
    CellRange cellsOf(const QRectF& area) const;
    static std::uint64_t cellKey(std::int64_t column, std::int64_t row);

    double cellSize_ = 1;
    std::vector<QRectF> areas_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> spanning_;
};

} // namespace zentik
