/*
 * Stores a colour in JSON as its bare text and reads it back.
 */
#include "DesignFoundation/ColorValue.hpp"

namespace zentik {

Json toJSON(const ColorValue& color) {
    return Json(color.rawValue());
}

template <> ColorValue fromJSON<ColorValue>(const JsonReader& reader) {
    return ColorValue(reader.string());
}

} // namespace zentik
