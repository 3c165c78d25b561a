#pragma once

#include "DesignFoundation/ColorValue.hpp"

#include <QColor>

#include <optional>

namespace zentik {

// The colour text of a colour the desktop's colour dialog gives: converted to sRGB, each channel × 255
// rounded half away from zero, "#RRGGBB" when alpha rounds to 255, else "#RRGGBBAA". None for an invalid
// colour, which has no channels to write.
std::optional<ColorValue> editorHexString(const QColor& color);

} // namespace zentik
