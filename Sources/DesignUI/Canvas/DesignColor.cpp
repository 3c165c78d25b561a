/*
 * Reads a colour text with parseColor and passes its four channels on unchanged as an SRGBColor.
 */
#include "DesignUI/Canvas/DesignColor.hpp"

#include "DesignExporting/ColorParsing.hpp"

namespace zentik {

std::optional<SRGBColor> designColor(const ColorValue& color) {
    const std::optional<ParsedColor> parsed = parseColor(color.rawValue());
    if (!parsed) {
        return std::nullopt;
    }
    return SRGBColor{parsed->red, parsed->green, parsed->blue, parsed->alpha};
}

} // namespace zentik
