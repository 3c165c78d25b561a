/*
 * Finds component definitions by id and converts them and their store to and from JSON. Writers
 * emit keys alphabetically, while readers take them in declaration order, which decides the
 * failure met first.
 */
#include "DesignPersistence/ComponentStore.hpp"

#include <utility>

namespace zentik {

// A linear scan, so with duplicate ids the earliest definition hides the later ones. The pointer
// leads into the vector: appending a definition can reallocate it and leave the pointer dangling.
const ComponentDefinition* ComponentStore::operator[](const CanonicalText& id) const noexcept {
    for (const ComponentDefinition& definition : definitions) {
        if (definition.id == id) {
            return &definition;
        }
    }
    return nullptr;
}

void toJSON(JsonEncoder& json, const ComponentDefinition& definition) {
    json.beginObject();
    json.member("descendants", definition.descendants);
    json.member("id", definition.id);
    json.member("name", definition.name);
    json.member("rootNode", definition.rootNode);
    json.endObject();
}

void toJSON(JsonEncoder& json, const ComponentStore& store) {
    json.beginObject();
    json.member("definitions", store.definitions);
    json.endObject();
}

Json toJSON(const ComponentDefinition& definition) {
    return jsonTree(definition);
}

Json toJSON(const ComponentStore& store) {
    return jsonTree(store);
}

template <> ComponentDefinition fromJSON<ComponentDefinition>(const JsonReader& reader) {
    ComponentDefinition definition;
    definition.id = CanonicalText(reader.decode<std::string>("id"));
    definition.name = reader.decode<std::string>("name");
    definition.rootNode = reader.decode<DesignNode>("rootNode");
    // The key must be present even for a component of one node, which stores an empty array.
    definition.descendants = reader.required("descendants").decodeArray<DesignNode>();
    return definition;
}

template <> ComponentStore fromJSON<ComponentStore>(const JsonReader& reader) {
    ComponentStore store;
    store.definitions = reader.required("definitions").decodeArray<ComponentDefinition>();
    return store;
}

} // namespace zentik
