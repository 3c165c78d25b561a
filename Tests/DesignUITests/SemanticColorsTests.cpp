/*
 * Checks that semantic colours are derived from the theme's strong foreground, with a fixed
 * opacity for the dark and the light scheme.
 */
#include "DesignUI/Theme/SemanticColors.hpp"

#include <gtest/gtest.h>

namespace zentik {
namespace {

TEST(SemanticColorsTests, EachIsTheStrongForegroundAtItsOpacityPerScheme) {
    const struct {
        SemanticColor color;
        double dark;
        double light;
    } cases[] = {
        {SemanticColor::secondary, 0.62, 0.55},
        {SemanticColor::quaternaryFill, 0.10, 0.05},
        {SemanticColor::separator, 0.18, 0.12},
    };
    // Read from the theme rather than written out, so a new foreground colour does not break this
    // test.
    const ThemedColor foreground = themedColor(ThemeRole::strongForeground);
    for (const auto& example : cases) {
        SRGBColor dark = foreground.dark;
        // The listed opacity replaces the foreground's own and is not multiplied by it.
        dark.opacity = example.dark;
        SRGBColor light = foreground.light;
        light.opacity = example.light;
        EXPECT_EQ(themedColor(example.color), (ThemedColor{dark, light})) << toText(example.color);
        EXPECT_EQ(semanticColor(example.color, DesignEditorTheme{ColorScheme::dark}), dark);
    }
}

} // namespace
} // namespace zentik
