#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"

#include <string>

namespace zentik {

// Identifiers of flows and connections. Unlike node ids they are written as {"rawValue": "<text>"}.
using PrototypeFlowID = Identifier<struct PrototypeFlowIDTag>;
using PrototypeConnectionID = Identifier<struct PrototypeConnectionIDTag>;

// Preferred over the bare-string form of node identifiers.
inline Json toJSON(const PrototypeFlowID& id) {
    return Json{{"rawValue", id.rawValue()}};
}
inline Json toJSON(const PrototypeConnectionID& id) {
    return Json{{"rawValue", id.rawValue()}};
}

// A bare string is refused as a type mismatch: the readers expect the object form.
template <> inline PrototypeFlowID fromJSON<PrototypeFlowID>(const JsonReader& reader) {
    return PrototypeFlowID(reader.decode<std::string>("rawValue"));
}
template <> inline PrototypeConnectionID fromJSON<PrototypeConnectionID>(const JsonReader& reader) {
    return PrototypeConnectionID(reader.decode<std::string>("rawValue"));
}

} // namespace zentik
