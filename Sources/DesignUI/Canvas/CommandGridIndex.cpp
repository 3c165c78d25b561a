#include "DesignUI/Canvas/CommandGridIndex.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// An area over more cells than this is cheaper to test on every query than to list in each cell.
constexpr std::int64_t mostCellsListed = 256;

} // namespace

CommandGridIndex::CommandGridIndex(std::vector<QRectF> areas, double cellSize)
    : cellSize_(cellSize > 0 ? cellSize : 1), areas_(std::move(areas)) {
    for (std::size_t index = 0; index < areas_.size(); ++index) {
        const QRectF& area = areas_[index];
        if (area.isEmpty()) {
            continue;
        }
        const CellRange range = cellsOf(area);
        if (range.cellCount() > mostCellsListed) {
            spanning_.push_back(index);
            continue;
        }
        for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
            for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
                cells_[cellKey(column, row)].push_back(index);
            }
        }
    }
}

std::vector<std::size_t> CommandGridIndex::indicesMeeting(const QRectF& area) const {
    if (area.isEmpty() || !std::isfinite(area.width()) || !std::isfinite(area.height())) {
        return {};
    }
    std::vector<std::size_t> found = spanning_;
    const CellRange range = cellsOf(area);
    if (range.cellCount() > static_cast<std::int64_t>(cells_.size())) {
        for (const auto& [key, indices] : cells_) {
            found.insert(found.end(), indices.begin(), indices.end());
        }
    } else {
        for (std::int64_t row = range.firstRow; row <= range.lastRow; ++row) {
            for (std::int64_t column = range.firstColumn; column <= range.lastColumn; ++column) {
                if (const auto cell = cells_.find(cellKey(column, row)); cell != cells_.end()) {
                    found.insert(found.end(), cell->second.begin(), cell->second.end());
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::erase_if(found, [&](std::size_t index) { return !areas_[index].intersects(area); });
    return found;
}

CommandGridIndex::CellRange CommandGridIndex::cellsOf(const QRectF& area) const {
    // Areas reach at most the surface's length, far within these bounds; the clamp keeps hostile ones there.
    const auto cell = [this](double value) {
        return static_cast<std::int64_t>(std::clamp(std::floor(value / cellSize_), -1e9, 1e9));
    };
    return {cell(area.left()), cell(area.right()), cell(area.top()), cell(area.bottom())};
}

std::uint64_t CommandGridIndex::cellKey(std::int64_t column, std::int64_t row) {
    return (static_cast<std::uint64_t>(column) << 32U) ^ static_cast<std::uint64_t>(row & 0xFFFFFFFF);
}

} // namespace zentik
