/*
 * Builds a semantic colour from the strong foreground of both schemes, replacing only the opacity.
 */
#include "DesignUI/Theme/SemanticColors.hpp"

#include <cstddef>

namespace zentik {

namespace {

constexpr SRGBColor withOpacity(SRGBColor color, double opacity) {
    color.opacity = opacity;
    return color;
}

} // namespace

ThemedColor themedColor(SemanticColor color) noexcept {
    // The enumerator serves as the row index, which the header's static_assert keeps valid.
    const SemanticColorOpacity& row = semanticColorOpacities[static_cast<std::size_t>(color)];
    const ThemedColor foreground = themedColor(ThemeRole::strongForeground);
    return {withOpacity(foreground.dark, row.dark), withOpacity(foreground.light, row.light)};
}

} // namespace zentik
