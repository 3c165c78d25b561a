#pragma once

#include "DesignDocument/CowMap.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zentik {

// The text a map key is written as: its raw spelling, exactly as it was stored.
inline const std::string& mapKeyText(const CanonicalText& key) noexcept {
    return key.raw();
}
template <class Tag> const std::string& mapKeyText(const Identifier<Tag>& key) noexcept {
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

// Writes a table as a JSON object with one member per entry, named by nameOf(entry) and holding
// valueOf(entry). Tables iterate in an order of their own (canonical text, hash), which need not be the
// bytewise order of the names that the members take.
template <class Table, class NameOf, class ValueOf>
void encodeKeyedObject(JsonEncoder& json, const Table& table, NameOf nameOf, ValueOf valueOf) {
    using Entry = typename Table::const_iterator::value_type;
    std::vector<const Entry*> entries;
    entries.reserve(table.size());
    for (const Entry& entry : table) {
        entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(),
              [&](const Entry* lhs, const Entry* rhs) { return nameOf(*lhs) < nameOf(*rhs); });
    json.beginObject();
    for (const Entry* entry : entries) {
        json.member(nameOf(*entry), valueOf(*entry));
    }
    json.endObject();
}

// A map's members are named by its keys' texts.
template <class K, class V> void encodeKeyedObject(JsonEncoder& json, const CowMap<K, V>& map) {
    using Entry = typename CowMap<K, V>::Map::value_type;
    encodeKeyedObject(
        json, map, [](const Entry& entry) -> const std::string& { return mapKeyText(entry.first); },
        [](const Entry& entry) -> const V& { return entry.second; });
}

} // namespace zentik
