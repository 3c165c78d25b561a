#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <optional>

namespace zentik {

// The canvas's strict reading of a colour text: trimmed, "#" and then one hexadecimal number of exactly six
// (RGB) or eight (RGBA) characters. A leading "+" counts as a character, and so does a "-" in front of zeros
// only. No short forms, no names. None when the text does not read; callers then draw in the label colour.
std::optional<SRGBColor> designColor(const ColorValue& color);

} // namespace zentik
