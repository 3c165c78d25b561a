/*
 * Sizes pages and sets them in a row: the caller takes a page's frame at the cursor, then advances
 * the cursor past that frame before the next page.
 */
#include "DesignLayout/PagePlacement.hpp"

#include "DesignLayout/LayoutEngine.hpp"
#include "DesignLayout/LayoutMath.hpp"

namespace zentik {

double pageLength(const Dimension& dimension, double viewportLength) {
    if (const std::optional<double> fixed = dimension.fixedValue()) {
        return *fixed;
    }
    return dimension.isFill() ? clampedAtZero(viewportLength) : viewportLength;
}

Rect pageFrame(const LayoutProperties& page, Size viewportSize, double pageCursor) {
    return {page.x.value_or(pageCursor), page.y.value_or(0), pageLength(page.width, viewportSize.width),
            pageLength(page.height, viewportSize.height)};
}

double advancedPageCursor(double pageCursor, const Rect& pageFrame) {
    const double end = pageFrame.x + pageFrame.width + LayoutEngine::derivedPageGap;
    // A NaN end fails the comparison, so the cursor stays put.
    return pageCursor <= end ? end : pageCursor;
}

} // namespace zentik
