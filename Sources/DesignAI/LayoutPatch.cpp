/*
 * Reads, writes and applies partial layout changes. Most fields have two states, absent or a new
 * value, but x and y have three: absent, cleared or a number. Decoding keeps these apart through
 * an optional around a NullablePatchValue, and merging resolves them against the node's current
 * layout.
 */
#include "DesignAI/LayoutPatch.hpp"

#include <string_view>

namespace zentik {

namespace {

// A coordinate tells an absent key (no change) from a null one (clear it).
std::optional<NullablePatchValue<double>> decodeCoordinate(const JsonReader& reader, std::string_view key) {
    // Must be tested first, because the optional lookup below is also empty for a null member and
    // could not tell the two cases apart.
    if (!reader.contains(key)) {
        return std::nullopt;
    }
    if (std::optional<JsonReader> member = reader.optional(key)) {
        return fromJSON<NullablePatchValue<double>>(*member);
    }
    return NullablePatchValue<double>::unset();
}

// With a current x of 40, an absent patch keeps 40, a value of 12 gives 12, and `unset` gives no x
// at all.
std::optional<double> mergedCoordinate(const std::optional<NullablePatchValue<double>>& patch,
                                       const std::optional<double>& current) {
    if (!patch) {
        return current;
    }
    if (const double* value = patch->valueIfSet()) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

bool LayoutPatch::isEmpty() const {
    // Compares with a default patch, so a field added to the struct is covered without a change
    // here.
    return *this == LayoutPatch{};
}

LayoutProperties LayoutPatch::merged(const LayoutProperties& into) const {
    // Designated initializers must follow the declaration order of LayoutProperties. A field added
    // there also needs a line here, or merging would reset it to its default instead of keeping
    // the node's value.
    return {
        .x = mergedCoordinate(x, into.x),
        .y = mergedCoordinate(y, into.y),
        .width = width.value_or(into.width),
        .height = height.value_or(into.height),
        .positioning = positioning.value_or(into.positioning),
        .direction = direction.value_or(into.direction),
        .padding = padding.value_or(into.padding),
        .gap = gap.value_or(into.gap),
        .alignItems = alignItems.value_or(into.alignItems),
        .justifyContent = justifyContent.value_or(into.justifyContent),
        .constraints = constraints.value_or(into.constraints),
    };
}

// Keys go out alphabetically, which puts x and y last although they are the first fields.
void toJSON(JsonEncoder& json, const LayoutPatch& patch) {
    json.beginObject();
    json.member("alignItems", patch.alignItems);
    json.member("constraints", patch.constraints);
    json.member("direction", patch.direction);
    json.member("gap", patch.gap);
    json.member("height", patch.height);
    json.member("justifyContent", patch.justifyContent);
    json.member("padding", patch.padding);
    json.member("positioning", patch.positioning);
    json.member("width", patch.width);
    json.member("x", patch.x);
    json.member("y", patch.y);
    json.endObject();
}

Json toJSON(const LayoutPatch& patch) {
    return jsonTree(patch);
}

template <> LayoutPatch fromJSON<LayoutPatch>(const JsonReader& reader) {
    // Initializers in braces run in the order written, so x is read first and the first malformed
    // member in this list decides the error.
    return {
        .x = decodeCoordinate(reader, "x"),
        .y = decodeCoordinate(reader, "y"),
        .width = reader.decodeIfPresent<Dimension>("width"),
        .height = reader.decodeIfPresent<Dimension>("height"),
        .positioning = reader.decodeIfPresent<PositioningMode>("positioning"),
        .direction = reader.decodeIfPresent<LayoutDirection>("direction"),
        .padding = reader.decodeIfPresent<Insets>("padding"),
        .gap = reader.decodeIfPresent<double>("gap"),
        .alignItems = reader.decodeIfPresent<LayoutAlignment>("alignItems"),
        .justifyContent = reader.decodeIfPresent<LayoutDistribution>("justifyContent"),
        .constraints = reader.decodeIfPresent<LayoutConstraints>("constraints"),
    };
}

} // namespace zentik
