/*
 * Works out an export's size in two stages. exportOutputSize settles a rounded size in doubles and
 * throws when the request makes no sense; bitmapSize turns such a size into whole pixels and
 * returns none when it breaks a limit, leaving the reaction to its caller.
 */
#include "DesignExporting/ExportOutputSize.hpp"

#include "DesignExporting/ZentikExportError.hpp"

#include <cmath>

namespace zentik {

namespace {

Size unroundedOutputSize(Size area, const ZentikExportOptions& options) {
    // The ratio is width over height: an area of 200 x 100 with a requested height of 50 gives 2 *
    // 50 = 100 as width.
    const double aspect = area.width / (area.height > 0.0001 ? area.height : 0.0001);
    if (options.width && options.height) {
        return {*options.width, *options.height};
    }
    if (options.height) {
        return {aspect * *options.height, *options.height};
    }
    if (options.width) {
        return {*options.width, *options.width / aspect};
    }
    return {options.scale * area.width, options.scale * area.height};
}

bool isFiniteOrAbsent(const std::optional<double>& side) {
    return !side || std::isfinite(*side);
}

// Halves away from zero; a side that is not finite stays as it is.
std::optional<int> bitmapSide(double side) {
    const double rounded = std::round(side);
    // Negated so that NaN, for which every comparison is false, is refused too. This must precede
    // the cast, since converting a double outside int's range is undefined.
    if (!(rounded <= maximumBitmapSide)) {
        return std::nullopt;
    }
    return rounded >= 1 ? static_cast<int>(rounded) : 1;
}

} // namespace

Size exportOutputSize(Size area, const ZentikExportOptions& options) {
    if (!isFiniteOrAbsent(options.width) || !isFiniteOrAbsent(options.height)) {
        throw ZentikExportError::invalidSize();
    }
    const Size size = unroundedOutputSize(area, options);
    if (!(size.width > 0 && size.height > 0)) {
        throw ZentikExportError::invalidSize();
    }
    return {std::round(size.width), std::round(size.height)};
}

std::optional<BitmapSize> bitmapSize(Size outputSize) {
    const std::optional<int> width = bitmapSide(outputSize.width);
    const std::optional<int> height = bitmapSide(outputSize.height);
    // Multiplied as doubles because the product can exceed int. 16384 x 16384 pixels take exactly
    // the maximum and still pass.
    if (!width || !height || double(*width) * double(*height) * 4 > maximumBitmapBytes) {
        return std::nullopt;
    }
    return BitmapSize{*width, *height};
}

} // namespace zentik
