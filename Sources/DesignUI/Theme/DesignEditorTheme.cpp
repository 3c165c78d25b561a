#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <cstddef>

namespace zentik {

namespace {

constexpr std::array<ThemedColor, 8> themeRoleColors{{
    // accent: the same orange in both schemes; it is also every window's tint.
    {{0.965, 0.392, 0.055}, {0.965, 0.392, 0.055}},
    // canvasBackground
    {{0.064, 0.066, 0.074}, {0.892, 0.902, 0.918}},
    // leftColumnSurface
    {{0.102, 0.103, 0.111}, {0.944, 0.945, 0.951}},
    // rightColumnSurface
    {{0.082, 0.084, 0.092}, {0.956, 0.957, 0.962}},
    // titlebarSurface: the right column's light value, a shade darker than it in the dark scheme.
    {{0.08, 0.082, 0.09}, {0.956, 0.957, 0.962}},
    // strongForeground
    {{0.945, 0.95, 0.965}, {0.085, 0.092, 0.11}},
    // secondaryText
    {SRGBColor::white(0.62), SRGBColor::black(0.58)},
    // hairline
    {SRGBColor::white(0.115), SRGBColor::black(0.09)},
}};

static_assert(themeRoleColors.size() == EnumTexts<ThemeRole>::texts.size());

} // namespace

ThemedColor themedColor(ThemeRole role) noexcept {
    return themeRoleColors[static_cast<std::size_t>(role)];
}

} // namespace zentik
