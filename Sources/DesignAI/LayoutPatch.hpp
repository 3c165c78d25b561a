#pragma once

#include "DesignAI/NullablePatchValue.hpp"
#include "DesignDocument/LayoutProperties.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "Platform/Json.hpp"

#include <optional>

namespace zentik {

// The layout fields an agent wants to change; an absent field leaves the node's value as it is. `x` and `y`
// can also be cleared (`unset`).
struct LayoutPatch {
    std::optional<NullablePatchValue<double>> x;
    std::optional<NullablePatchValue<double>> y;
    std::optional<Dimension> width;
    std::optional<Dimension> height;
    std::optional<PositioningMode> positioning;
    std::optional<LayoutDirection> direction;
    std::optional<Insets> padding;
    std::optional<double> gap;
    std::optional<LayoutAlignment> alignItems;
    std::optional<LayoutDistribution> justifyContent;
    std::optional<LayoutConstraints> constraints;

    // True when no field is present; a field holding `unset` counts as present.
    bool isEmpty() const;

    // The layout with every present field of the patch applied; padding and constraints are replaced as
    // whole records.
    LayoutProperties merged(const LayoutProperties& into) const;

    friend bool operator==(const LayoutPatch&, const LayoutPatch&) = default;
};

// Writes present fields only; an `unset` coordinate is written as null.
void toJSON(JsonEncoder& json, const LayoutPatch& patch);
Json toJSON(const LayoutPatch& patch);
// `x`/`y`: absent gives no change, null gives `unset`, a number a value, anything else fails. The other keys
// read as nothing when absent or null.
template <> LayoutPatch fromJSON<LayoutPatch>(const JsonReader& reader);

} // namespace zentik
