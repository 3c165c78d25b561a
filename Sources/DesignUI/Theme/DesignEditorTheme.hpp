#pragma once

#include "DuzaziDurOred/Session/State/EditorWorkspaceChrome.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace zentik {

// The appearance a window is shown in.
enum class ColorScheme { light, dark };

template <> struct EnumTexts<ColorScheme> {
    static constexpr std::array<std::string_view, 2> texts{"light", "dark"};
};

// An sRGB colour with components and opacity in 0...1.
struct SRGBColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    static constexpr SRGBColor white(double opacity) { return {1, 1, 1, opacity}; }
    static constexpr SRGBColor black(double opacity) { return {0, 0, 0, opacity}; }

    bool operator==(const SRGBColor&) const = default;
};

// One colour for the dark scheme and one for every other scheme.
struct ThemedColor {
    SRGBColor dark;
    SRGBColor light;

    constexpr SRGBColor in(ColorScheme scheme) const { return scheme == ColorScheme::dark ? dark : light; }

    bool operator==(const ThemedColor&) const = default;
};

// The named colours of the editor's chrome, shared by the canvas, the panels and the inspector.
enum class ThemeRole {
    accent,
    canvasBackground,
    leftColumnSurface,
    rightColumnSurface,
    titlebarSurface,
    strongForeground,
    secondaryText,
    hairline,
};

template <> struct EnumTexts<ThemeRole> {
    static constexpr std::array<std::string_view, 8> texts{
        "accent",          "canvasBackground", "leftColumnSurface", "rightColumnSurface",
        "titlebarSurface", "strongForeground", "secondaryText",     "hairline",
    };
};

// The dark and light value of a role.
ThemedColor themedColor(ThemeRole role) noexcept;

// The colour scheme of one window, passed down by value to every view that draws its own chrome; each role is
// a pure function of the scheme.
struct DesignEditorTheme {
    ColorScheme scheme = ColorScheme::light;

    bool isDark() const noexcept { return scheme == ColorScheme::dark; }
    SRGBColor color(ThemeRole role) const noexcept { return themedColor(role).in(scheme); }

    SRGBColor accent() const noexcept { return color(ThemeRole::accent); }
    SRGBColor canvasBackground() const noexcept { return color(ThemeRole::canvasBackground); }
    SRGBColor leftColumnSurface() const noexcept { return color(ThemeRole::leftColumnSurface); }
    SRGBColor rightColumnSurface() const noexcept { return color(ThemeRole::rightColumnSurface); }
    SRGBColor titlebarSurface() const noexcept { return color(ThemeRole::titlebarSurface); }
    SRGBColor strongForeground() const noexcept { return color(ThemeRole::strongForeground); }
    SRGBColor secondaryText() const noexcept { return color(ThemeRole::secondaryText); }
    SRGBColor hairline() const noexcept { return color(ThemeRole::hairline); }

    bool operator==(const DesignEditorTheme&) const = default;
};

// The platform colours the canvas and the panels use beside the roles, the same in both schemes.
namespace named_colors {
inline constexpr SRGBColor orange{1.0, 0.584, 0.0};
inline constexpr SRGBColor blue{0.0, 0.478, 1.0};
inline constexpr SRGBColor green{0.204, 0.78, 0.349};
inline constexpr SRGBColor red{1.0, 0.231, 0.188};
} // namespace named_colors

// The scheme a theme preference forces on its window: light and dark force theirs; system and custom force
// none, so the window follows the desktop.
constexpr std::optional<ColorScheme> preferredColorScheme(EditorThemePreference preference) noexcept {
    switch (preference) {
    case EditorThemePreference::light:
        return ColorScheme::light;
    case EditorThemePreference::dark:
        return ColorScheme::dark;
    case EditorThemePreference::system:
    case EditorThemePreference::custom:
        break;
    }
    return std::nullopt;
}

// The scheme a window shows: the one its preference forces, else the desktop's.
constexpr ColorScheme resolvedColorScheme(EditorThemePreference preference,
                                          ColorScheme desktopScheme) noexcept {
    return preferredColorScheme(preference).value_or(desktopScheme);
}

} // namespace zentik
