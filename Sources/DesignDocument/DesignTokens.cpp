/*
 * Reads and writes the token tables as one JSON object with the members colors and spacing, both
 * of which must be there when reading.
 */
#include "DesignDocument/DesignTokens.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"

namespace zentik {

void toJSON(JsonEncoder& json, const DesignTokens& tokens) {
    json.beginObject();
    json.key("colors");
    encodeKeyedObject(json, tokens.colors);
    json.key("spacing");
    encodeKeyedObject(json, tokens.spacing);
    json.endObject();
}

Json toJSON(const DesignTokens& tokens) {
    return jsonTree(tokens);
}

template <> DesignTokens fromJSON<DesignTokens>(const JsonReader& reader) {
    // Names and values both become CanonicalText, so either may differ in spelling and still
    // compare equal.
    auto colors = readKeyedObject<CanonicalText, CanonicalText>(
        reader.required("colors"), [](const JsonReader& member) { return CanonicalText(member.string()); });
    auto spacing = readKeyedObject<CanonicalText, double>(
        reader.required("spacing"), [](const JsonReader& member) { return member.number(); });
    return {.colors = std::move(colors), .spacing = std::move(spacing)};
}

} // namespace zentik
