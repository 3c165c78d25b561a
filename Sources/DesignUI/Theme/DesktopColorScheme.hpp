#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <cstdint>
#include <optional>

namespace zentik {

// The desktop portal's "color-scheme" setting (namespace "org.freedesktop.appearance"): 1 prefers dark, 2
// prefers light; 0 (no preference) and any value the portal may add later say nothing.
constexpr std::optional<ColorScheme> colorSchemeFromPortalValue(std::optional<std::uint32_t> value) noexcept {
    if (value == 1u) {
        return ColorScheme::dark;
    }
    if (value == 2u) {
        return ColorScheme::light;
    }
    return std::nullopt;
}

// The scheme a desktop palette implies, from the lightness (0...1) of its window colour.
constexpr ColorScheme colorSchemeFromWindowLightness(double lightness) noexcept {
    return lightness < 0.5 ? ColorScheme::dark : ColorScheme::light;
}

} // namespace zentik
