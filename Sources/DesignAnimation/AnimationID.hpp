#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <string>

namespace zentik {

// The id of an animation. Unlike node ids it is written in JSON as {"rawValue": "<text>"}.
using AnimationID = Identifier<struct AnimationIDTag>;

// Preferred over the bare-string form of node identifiers.
inline void toJSON(JsonEncoder& json, const AnimationID& id) {
    json.beginObject();
    json.member("rawValue", id.rawValue());
    json.endObject();
}
inline Json toJSON(const AnimationID& id) {
    return jsonTree(id);
}

// A bare string is refused as a type mismatch: the reader expects the object form.
template <> inline AnimationID fromJSON<AnimationID>(const JsonReader& reader) {
    return AnimationID(reader.decode<std::string>("rawValue"));
}

} // namespace zentik
