#include "DesignPersistence/ComponentStore.hpp"

#include <utility>

namespace zentik {

const ComponentDefinition* ComponentStore::operator[](const CanonicalText& id) const noexcept {
    for (const ComponentDefinition& definition : definitions) {
        if (definition.id == id) {
            return &definition;
        }
    }
    return nullptr;
}

Json toJSON(const ComponentDefinition& definition) {
    Json descendants = Json::array();
    for (const DesignNode& node : definition.descendants) {
        descendants.push_back(toJSON(node));
    }
    Json object = Json::object();
    object["id"] = definition.id.raw();
    object["name"] = definition.name;
    object["rootNode"] = toJSON(definition.rootNode);
    object["descendants"] = std::move(descendants);
    return object;
}

Json toJSON(const ComponentStore& store) {
    Json definitions = Json::array();
    for (const ComponentDefinition& definition : store.definitions) {
        definitions.push_back(toJSON(definition));
    }
    Json object = Json::object();
    object["definitions"] = std::move(definitions);
    return object;
}

template <> ComponentDefinition fromJSON<ComponentDefinition>(const JsonReader& reader) {
    ComponentDefinition definition;
    definition.id = CanonicalText(reader.decode<std::string>("id"));
    definition.name = reader.decode<std::string>("name");
    definition.rootNode = reader.decode<DesignNode>("rootNode");
    definition.descendants = reader.required("descendants").decodeArray<DesignNode>();
    return definition;
}

template <> ComponentStore fromJSON<ComponentStore>(const JsonReader& reader) {
    ComponentStore store;
    store.definitions = reader.required("definitions").decodeArray<ComponentDefinition>();
    return store;
}

} // namespace zentik
