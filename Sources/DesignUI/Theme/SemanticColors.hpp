#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace zentik {

// The desktop's semantic colours the side panels draw with where no theme role is named: each is the
// theme's strong foreground at a fixed opacity per scheme, so they follow the window's scheme as the roles
// do.
enum class SemanticColor { secondary, quaternaryFill, separator };

template <> struct EnumTexts<SemanticColor> {
    static constexpr std::array<std::string_view, 3> texts{"secondary", "quaternaryFill", "separator"};
};

// The opacity of the strong foreground that makes a semantic colour, in each scheme.
struct SemanticColorOpacity {
    SemanticColor color;
    double dark;
    double light;
};

inline constexpr std::array<SemanticColorOpacity, 3> semanticColorOpacities{{
    {SemanticColor::secondary, 0.62, 0.55},
    {SemanticColor::quaternaryFill, 0.10, 0.05},
    {SemanticColor::separator, 0.18, 0.12},
}};

constexpr bool opacitiesInCaseOrder() {
    for (std::size_t index = 0; index < semanticColorOpacities.size(); ++index) {
        if (static_cast<std::size_t>(semanticColorOpacities[index].color) != index) {
            return false;
        }
    }
    return semanticColorOpacities.size() == EnumTexts<SemanticColor>::texts.size();
}
static_assert(opacitiesInCaseOrder());

// The dark and light value of a semantic colour.
ThemedColor themedColor(SemanticColor color) noexcept;

// The semantic colour in the theme's scheme.
inline SRGBColor semanticColor(SemanticColor color, const DesignEditorTheme& theme) noexcept {
    return themedColor(color).in(theme.scheme);
}

} // namespace zentik
