/*
 * Fixes the editor's colours and the choice between its light and dark scheme. A preference and
 * the desktop's scheme resolve to one ColorScheme, and a DesignEditorTheme built with it turns
 * each role into a colour. The desktop's scheme can be read from a portal value or from the
 * lightness of a window colour. The tables spell out the expected numbers, so a changed colour has
 * to be changed here as well.
 */
#include "DesignUI/Theme/DesignEditorTheme.hpp"
#include "DesignUI/Theme/DesktopColorScheme.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zentik {
namespace {

// A role with the colour expected in each scheme. A fourth number is the alpha, which the text and
// hairline roles use to let the surface below show through.
struct RoleRow {
    ThemeRole role;
    SRGBColor dark;
    SRGBColor light;
};

TEST(DesignEditorThemeTests, RolesHaveTheirValueInEachScheme) {
    const RoleRow rows[] = {
        {ThemeRole::accent, {0.965, 0.392, 0.055}, {0.965, 0.392, 0.055}},
        {ThemeRole::canvasBackground, {0.064, 0.066, 0.074}, {0.892, 0.902, 0.918}},
        {ThemeRole::leftColumnSurface, {0.102, 0.103, 0.111}, {0.944, 0.945, 0.951}},
        {ThemeRole::rightColumnSurface, {0.082, 0.084, 0.092}, {0.956, 0.957, 0.962}},
        {ThemeRole::titlebarSurface, {0.08, 0.082, 0.09}, {0.956, 0.957, 0.962}},
        {ThemeRole::strongForeground, {0.945, 0.95, 0.965}, {0.085, 0.092, 0.11}},
        {ThemeRole::secondaryText, {1, 1, 1, 0.62}, {0, 0, 0, 0.58}},
        {ThemeRole::hairline, {1, 1, 1, 0.115}, {0, 0, 0, 0.09}},
    };
    // The count must match the list of all roles, so a new role fails here until it has a row of
    // its own.
    ASSERT_EQ(std::size(rows), allCases<ThemeRole>().size());
    for (const RoleRow& row : rows) {
        // The rows share the two checks below, so the trace is what names the role when one fails.
        SCOPED_TRACE(toText(row.role));
        EXPECT_EQ(DesignEditorTheme{ColorScheme::dark}.color(row.role), row.dark);
        EXPECT_EQ(DesignEditorTheme{ColorScheme::light}.color(row.role), row.light);
    }
}

TEST(DesignEditorThemeTests, NamedAccessorsReadTheirRole) {
    const DesignEditorTheme dark{ColorScheme::dark};
    EXPECT_EQ(dark.leftColumnSurface(), (SRGBColor{0.102, 0.103, 0.111}));
    EXPECT_EQ(DesignEditorTheme{ColorScheme::light}.leftColumnSurface(), (SRGBColor{0.944, 0.945, 0.951}));
    // The accent is the same in both schemes.
    EXPECT_EQ(dark.accent(), DesignEditorTheme{ColorScheme::light}.accent());
    // In the dark scheme these roles are white at a low alpha rather than greys, so their look
    // depends on what they are drawn over.
    EXPECT_EQ(dark.hairline(), SRGBColor::white(0.115));
    EXPECT_EQ(dark.secondaryText(), SRGBColor::white(0.62));
    // The title bar shares the work column's light value but sits a shade darker in the dark scheme.
    const DesignEditorTheme light{ColorScheme::light};
    EXPECT_EQ(light.titlebarSurface(), light.rightColumnSurface());
    EXPECT_NE(dark.titlebarSurface(), dark.rightColumnSurface());
}

// These constants take no scheme: unlike the roles above, they keep one value in light and dark.
TEST(DesignEditorThemeTests, NamedColorsHaveThePlatformValues) {
    EXPECT_EQ(named_colors::orange, (SRGBColor{1.0, 0.584, 0.0, 1}));
    EXPECT_EQ(named_colors::blue, (SRGBColor{0.0, 0.478, 1.0, 1}));
    EXPECT_EQ(named_colors::green, (SRGBColor{0.204, 0.78, 0.349, 1}));
    EXPECT_EQ(named_colors::red, (SRGBColor{1.0, 0.231, 0.188, 1}));
}

// A forced preference ignores the desktop argument, so both of its columns are equal. The other
// two hand the desktop's scheme through unchanged.
TEST(DesignEditorThemeTests, LightAndDarkAreForcedWhileSystemAndCustomFollowTheDesktop) {
    struct Row {
        EditorThemePreference preference;
        ColorScheme shownOnLightDesktop;
        ColorScheme shownOnDarkDesktop;
    };
    const Row rows[] = {
        {EditorThemePreference::system, ColorScheme::light, ColorScheme::dark},
        {EditorThemePreference::light, ColorScheme::light, ColorScheme::light},
        {EditorThemePreference::dark, ColorScheme::dark, ColorScheme::dark},
        {EditorThemePreference::custom, ColorScheme::light, ColorScheme::dark},
    };
    // A preference added without a row stops the test here.
    ASSERT_EQ(std::size(rows), allCases<EditorThemePreference>().size());
    for (const Row& row : rows) {
        SCOPED_TRACE(toText(row.preference));
        EXPECT_EQ(resolvedColorScheme(row.preference, ColorScheme::light), row.shownOnLightDesktop);
        EXPECT_EQ(resolvedColorScheme(row.preference, ColorScheme::dark), row.shownOnDarkDesktop);
    }
}

// The portal uses 1 for dark and 2 for light, while 0 states no preference. An unknown number or a
// missing value gives no scheme instead of a default, so the caller can tell silence from an
// answer.
TEST(DesktopColorSchemeTests, PortalValuesOtherThanDarkAndLightSayNothing) {
    EXPECT_EQ(colorSchemeFromPortalValue(1u), ColorScheme::dark);
    EXPECT_EQ(colorSchemeFromPortalValue(2u), ColorScheme::light);
    EXPECT_EQ(colorSchemeFromPortalValue(0u), std::nullopt);
    EXPECT_EQ(colorSchemeFromPortalValue(3u), std::nullopt);
    EXPECT_EQ(colorSchemeFromPortalValue(std::nullopt), std::nullopt);
}

TEST(DesktopColorSchemeTests, ADarkWindowColourMeansADarkDesktop) {
    EXPECT_EQ(colorSchemeFromWindowLightness(0.0), ColorScheme::dark);
    EXPECT_EQ(colorSchemeFromWindowLightness(0.49), ColorScheme::dark);
    // The limit itself belongs to light: 0.49 is still dark, 0.5 no longer is.
    EXPECT_EQ(colorSchemeFromWindowLightness(0.5), ColorScheme::light);
    EXPECT_EQ(colorSchemeFromWindowLightness(0.94), ColorScheme::light);
}

} // namespace
} // namespace zentik
