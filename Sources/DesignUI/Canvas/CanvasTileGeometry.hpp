#pragma once

#include <QRectF>

#include <compare>
#include <vector>

namespace zentik {

// A tile of the scrollable surface: column and row of 512 x 512 device pixels from the surface's origin.
struct CanvasTileIndex {
    int column = 0;
    int row = 0;

    friend auto operator<=>(const CanvasTileIndex&, const CanvasTileIndex&) = default;
};

// The tile's area on the surface, in view points at `deviceScale` device pixels per point.
QRectF canvasTileRect(CanvasTileIndex index, double deviceScale);

// The tiles that meet a surface area, nearest to its centre first; none for an area that is empty or not
// finite.
std::vector<CanvasTileIndex> canvasTilesMeeting(const QRectF& area, double deviceScale);

} // namespace zentik
