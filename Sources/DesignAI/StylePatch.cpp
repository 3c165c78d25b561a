/*
 * Carries a partial style change from JSON or plain colours to a node's style and back to JSON. An
 * empty optional means "no change" at every stage, so decoding, merging and encoding each keep it
 * distinct from a real value such as 0.
 */
#include "DesignAI/StylePatch.hpp"

#include <string_view>
#include <utility>

namespace zentik {

namespace {

// The primary key's value when it has one; otherwise the alias's. The alias is not read at all when the
// primary key holds a value, so a mistyped alias beside it does no harm.
template <class T>
std::optional<T> decodeWithAlias(const JsonReader& reader, std::string_view key, std::string_view alias) {
    // Presence decides, not the number itself: with "cornerRadius" 0 and "radius" 8 the result is
    // 0.
    if (std::optional<T> primary = reader.decodeIfPresent<T>(key)) {
        return primary;
    }
    return reader.decodeIfPresent<T>(alias);
}

// An absent colour stays absent instead of becoming some default paint, which merged would then
// write over the node's own.
std::optional<Paint> solidPaint(std::optional<ColorValue> color) {
    if (color) {
        return Paint::solid(std::move(*color));
    }
    return std::nullopt;
}

} // namespace

StylePatch StylePatch::withColors(std::optional<ColorValue> fill, std::optional<ColorValue> stroke,
                                  std::optional<double> opacity, std::optional<double> cornerRadius,
                                  std::optional<double> fontSize, std::optional<std::int64_t> fontWeight) {
    return {
        .fill = solidPaint(std::move(fill)),
        .stroke = solidPaint(std::move(stroke)),
        .strokeWidth = std::nullopt,
        .opacity = opacity,
        .cornerRadius = cornerRadius,
        .fontSize = fontSize,
        .fontWeight = fontWeight,
    };
}

StyleProperties StylePatch::merged(const StyleProperties& into) const {
    // Starting from a copy lets style fields that the patch does not know pass through unchanged.
    StyleProperties result = into;
    if (fill) {
        result.fill = fill;
    }
    if (stroke) {
        result.stroke = stroke;
    }
    // These three hold a plain value in a style, so the old value is the fallback. A present 0
    // still wins: opacity 0 merged into 0.8 gives 0.
    result.strokeWidth = strokeWidth.value_or(into.strokeWidth);
    result.opacity = opacity.value_or(into.opacity);
    result.cornerRadius = cornerRadius.value_or(into.cornerRadius);
    if (fontSize) {
        result.fontSize = fontSize;
    }
    if (fontWeight) {
        result.fontWeight = fontWeight;
    }
    return result;
}

// Keys go out in alphabetical order, not in the order of the struct's fields; a new field belongs
// at its sorted place.
void toJSON(JsonEncoder& json, const StylePatch& patch) {
    json.beginObject();
    json.member("cornerRadius", patch.cornerRadius);
    json.member("fill", patch.fill);
    json.member("fontSize", patch.fontSize);
    json.member("fontWeight", patch.fontWeight);
    json.member("opacity", patch.opacity);
    json.member("stroke", patch.stroke);
    json.member("strokeWidth", patch.strokeWidth);
    json.endObject();
}

Json toJSON(const StylePatch& patch) {
    return jsonTree(patch);
}

// Aliases do not survive a round trip: a patch read from "background" and "size" is written back
// with "fill" and "fontSize". An object with none of these keys gives an empty patch, which merged
// turns into an unchanged style.
template <> StylePatch fromJSON<StylePatch>(const JsonReader& reader) {
    return {
        .fill = decodeWithAlias<Paint>(reader, "fill", "background"),
        .stroke = reader.decodeIfPresent<Paint>("stroke"),
        .strokeWidth = reader.decodeIfPresent<double>("strokeWidth"),
        .opacity = reader.decodeIfPresent<double>("opacity"),
        .cornerRadius = decodeWithAlias<double>(reader, "cornerRadius", "radius"),
        .fontSize = decodeWithAlias<double>(reader, "fontSize", "size"),
        .fontWeight = decodeWithAlias<std::int64_t>(reader, "fontWeight", "weight"),
    };
}

} // namespace zentik
