/*
 * Derives a layout viewport from the pages themselves, folding width and height separately over
 * the pages that have a node.
 */
#include "DesignLayout/PageViewport.hpp"

#include <cmath>
#include <optional>

namespace zentik {

namespace {

constexpr double kDefaultPageWidth = 1440;
constexpr double kDefaultPageHeight = 900;

// fmax ignores NaN, so a NaN size neither wins nor hides the other pages.
double largest(const std::optional<double>& current, double candidate) {
    return current ? std::fmax(*current, candidate) : candidate;
}

// NaN fails the comparison too, so it also gives 1.
double atLeastOne(double length) {
    return length > 1 ? length : 1.0;
}

} // namespace

Size inferredRecoveryViewport(const DesignDocument& document) {
    std::optional<double> width;
    std::optional<double> height;
    for (const NodeID& pageId : document.pages) {
        const std::optional<DesignNode> page = document.node(pageId);
        if (!page) {
            continue;
        }
        const LayoutProperties& layout = page->authored.layout;
        // Pages of 1200 x 2000 and hug x 800 give 1440 x 2000: the hug width counts as 1440, and
        // the two maxima come from different pages.
        width = largest(width, layout.width.fixedValue().value_or(kDefaultPageWidth));
        height = largest(height, layout.height.fixedValue().value_or(kDefaultPageHeight));
    }
    return Size{atLeastOne(width.value_or(kDefaultPageWidth)),
                atLeastOne(height.value_or(kDefaultPageHeight))};
}

} // namespace zentik
