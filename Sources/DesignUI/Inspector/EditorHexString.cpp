#include "DesignUI/Inspector/EditorHexString.hpp"

#include "DesignUI/Inspector/ColorComponents.hpp"

namespace zentik {

std::optional<ColorValue> editorHexString(const QColor& color) {
    const QColor rgb = color.toRgb();
    if (!rgb.isValid()) {
        return std::nullopt;
    }
    // sRGB channels lie in 0...1, where the canonical colour text writes them unclamped.
    return colorValue(ColorComponents{rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()});
}

} // namespace zentik
