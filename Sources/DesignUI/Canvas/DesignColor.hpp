#pragma once

#include "DesignFoundation/ColorValue.hpp"
#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <optional>

namespace zentik {

// A colour text read as the PNG and SVG exports read it (parseColor), so that the canvas shows what they
// write. None when the text does not read; the canvas then draws nothing, as the exports leave it
// transparent.
std::optional<SRGBColor> designColor(const ColorValue& color);

} // namespace zentik
