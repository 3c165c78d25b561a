#pragma once

#include "DesignExporting/ZentikExportTypes.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <optional>

namespace zentik {

// The output size of an export of an area of `area` points, each side taken to the nearest whole number
// (halves away from zero). Without width and height it is the area times the scale; with one of them the
// other follows the area's aspect ratio, whose height counts as at least 0.0001; with both it is exactly
// them. Fails with invalidSize for a requested width or height that is not finite, and unless both sides are
// greater than 0 before rounding, so 0.4 passes and becomes 0. The scale is checked by the caller beforehand.
Size exportOutputSize(Size area, const ZentikExportOptions& options);

// The largest bitmap side the raster library can create.
inline constexpr int maximumBitmapSide = 32'767;
// The most memory one export bitmap may take (4 bytes a pixel).
inline constexpr double maximumBitmapBytes = 1024.0 * 1024.0 * 1024.0;

struct BitmapSize {
    int width = 1;
    int height = 1;

    friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// The bitmap of a rounded output size: each side rounded again and at least one pixel. None when a side is
// not finite or longer than maximumBitmapSide, or the pixels would take more than maximumBitmapBytes.
std::optional<BitmapSize> bitmapSize(Size outputSize);

} // namespace zentik
