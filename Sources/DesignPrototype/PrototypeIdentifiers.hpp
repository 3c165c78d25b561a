#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <string>

namespace zentik {

// Identifiers of flows and connections. Unlike node ids they are written as {"rawValue": "<text>"}.
using PrototypeFlowID = Identifier<struct PrototypeFlowIDTag>;
using PrototypeConnectionID = Identifier<struct PrototypeConnectionIDTag>;

// Preferred over the bare-string form of node identifiers.
inline void toJSON(JsonEncoder& json, const PrototypeFlowID& id) {
    json.beginObject();
    json.member("rawValue", id.rawValue());
    json.endObject();
}
inline void toJSON(JsonEncoder& json, const PrototypeConnectionID& id) {
    json.beginObject();
    json.member("rawValue", id.rawValue());
    json.endObject();
}
inline Json toJSON(const PrototypeFlowID& id) {
    return jsonTree(id);
}
inline Json toJSON(const PrototypeConnectionID& id) {
    return jsonTree(id);
}

// A bare string is refused as a type mismatch: the readers expect the object form.
template <> inline PrototypeFlowID fromJSON<PrototypeFlowID>(const JsonReader& reader) {
    return PrototypeFlowID(reader.decode<std::string>("rawValue"));
}
template <> inline PrototypeConnectionID fromJSON<PrototypeConnectionID>(const JsonReader& reader) {
    return PrototypeConnectionID(reader.decode<std::string>("rawValue"));
}

} // namespace zentik
