#pragma once

#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zentik {

// An identifier: any text, the empty one included, never trimmed or case-folded. Identifiers compare by
// canonical equivalence; the raw text is what messages and JSON show. The tag keeps the kinds apart.
template <class Tag> class Identifier {
  public:
    Identifier() = default;
    explicit Identifier(CanonicalText text) : text_(std::move(text)) {}
    Identifier(std::string rawValue) : text_(std::move(rawValue)) {} // NOLINT: built from text literals too
    Identifier(std::string_view rawValue) : text_(rawValue) {}
    Identifier(const char* rawValue) : text_(rawValue) {}

    const std::string& rawValue() const noexcept { return text_.raw(); }
    const std::string& description() const noexcept { return text_.raw(); }
    const CanonicalText& text() const noexcept { return text_; }

    friend bool operator==(const Identifier&, const Identifier&) = default;
    friend std::strong_ordering operator<=>(const Identifier&, const Identifier&) = default;

  private:
    CanonicalText text_;
};

using NodeID = Identifier<struct NodeIDTag>;
using AssetID = Identifier<struct AssetIDTag>;

template <class Tag> void toJSON(JsonEncoder& json, const Identifier<Tag>& id) {
    json.string(id.rawValue());
}
template <class Tag> Json toJSON(const Identifier<Tag>& id) {
    return Json(id.rawValue());
}

template <> inline NodeID fromJSON<NodeID>(const JsonReader& reader) {
    return NodeID(reader.string());
}
template <> inline AssetID fromJSON<AssetID>(const JsonReader& reader) {
    return AssetID(reader.string());
}

} // namespace zentik

template <class Tag> struct std::hash<zentik::Identifier<Tag>> {
    std::size_t operator()(const zentik::Identifier<Tag>& id) const noexcept {
        return static_cast<std::size_t>(id.text().hash());
    }
};
