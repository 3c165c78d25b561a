#pragma once

#include "DesignDocument/CowMap.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/Text.hpp"

#include <string>
#include <utility>

namespace zentik {

// The text a map key is written as: its raw spelling, exactly as it was stored.
inline const std::string& mapKeyText(const CanonicalText& key) noexcept { return key.raw(); }
template <class Tag>
const std::string& mapKeyText(const Identifier<Tag>& key) noexcept {
    return key.rawValue();
}

// Reads a JSON object into a map keyed by member name; member names are never compared with anything inside
// the values. Two canonically equivalent names would collapse into one entry and silently drop one value, so
// they fail as corrupted data at the object's path, as the parser reports a repeated name.
template <class K, class V, class ReadValue>
CowMap<K, V> readKeyedObject(const JsonReader& reader, ReadValue readValue) {
    typename CowMap<K, V>::Map entries;
    for (auto& [name, member] : reader.members()) {
        K key(std::move(name));
        auto position = entries.lower_bound(key);
        if (position != entries.end() && !(key < position->first)) {
            reader.fail(JsonReadErrorKind::dataCorrupted,
                        "The member name \"" + mapKeyText(key) + "\" appears more than once in one object.");
        }
        V value = readValue(member);
        entries.emplace_hint(position, std::move(key), std::move(value));
    }
    return CowMap<K, V>(std::move(entries));
}

// Writes a map as a JSON object with one member per entry, named by the key's text.
template <class K, class V, class WriteValue>
Json writeKeyedObject(const CowMap<K, V>& map, WriteValue writeValue) {
    Json object = Json::object();
    for (const auto& [key, value] : map) {
        object[mapKeyText(key)] = writeValue(value);
    }
    return object;
}

} // namespace zentik
