#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/ColorValue.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <cstdint>
#include <optional>

namespace zentik {

// The style fields an agent wants to change; an absent field leaves the node's value as it is.
struct StylePatch {
    std::optional<Paint> fill;
    std::optional<Paint> stroke;
    std::optional<double> strokeWidth;
    std::optional<double> opacity;
    std::optional<double> cornerRadius;
    std::optional<double> fontSize;
    std::optional<std::int64_t> fontWeight;

    // A patch from plain colours: a given colour becomes a solid paint; the stroke width stays absent.
    static StylePatch withColors(std::optional<ColorValue> fill = std::nullopt,
                                 std::optional<ColorValue> stroke = std::nullopt,
                                 std::optional<double> opacity = std::nullopt,
                                 std::optional<double> cornerRadius = std::nullopt,
                                 std::optional<double> fontSize = std::nullopt,
                                 std::optional<std::int64_t> fontWeight = std::nullopt);

    // The style with every present field of the patch applied. Shadow effects are always kept, and a patch
    // can set but never remove a fill, stroke, font size or font weight.
    StyleProperties merged(const StyleProperties& into) const;

    friend bool operator==(const StylePatch&, const StylePatch&) = default;
};

// Writes primary keys only; absent fields are left out.
void toJSON(JsonEncoder& json, const StylePatch& patch);
Json toJSON(const StylePatch& patch);
// Also accepts the aliases `background`, `radius`, `size` and `weight`, each looked at only when its primary
// key is absent or null.
template <> StylePatch fromJSON<StylePatch>(const JsonReader& reader);

} // namespace zentik
