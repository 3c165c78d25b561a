#include "DesignDocument/DesignTokens.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"

namespace zentik {

Json toJSON(const DesignTokens& tokens) {
    return Json{
        {"colors", writeKeyedObject(tokens.colors, [](const CanonicalText& color) { return Json(color.raw()); })},
        {"spacing", writeKeyedObject(tokens.spacing, [](double distance) { return Json(distance); })},
    };
}

template <>
DesignTokens fromJSON<DesignTokens>(const JsonReader& reader) {
    auto colors = readKeyedObject<CanonicalText, CanonicalText>(
        reader.required("colors"), [](const JsonReader& member) { return CanonicalText(member.string()); });
    auto spacing = readKeyedObject<CanonicalText, double>(reader.required("spacing"),
                                                         [](const JsonReader& member) { return member.number(); });
    return {.colors = std::move(colors), .spacing = std::move(spacing)};
}

} // namespace zentik
