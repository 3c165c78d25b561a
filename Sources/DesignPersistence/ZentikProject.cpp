#include "DesignPersistence/ZentikProject.hpp"

#include <utility>

namespace zentik {

namespace {

Json textArray(const std::vector<std::string>& texts) {
    Json array = Json::array();
    for (const std::string& text : texts) {
        array.push_back(text);
    }
    return array;
}

void setIfPresent(Json& object, const char* key, const std::optional<std::string>& value) {
    if (value) {
        object[key] = *value;
    }
}

} // namespace

Json toJSON(const ZentikProjectMetadata& metadata) {
    Json object = Json::object();
    object["title"] = metadata.title;
    object["kind"] = toJSON(metadata.kind);
    object["appVersion"] = metadata.appVersion;
    setIfPresent(object, "createdAt", metadata.createdAt);
    setIfPresent(object, "updatedAt", metadata.updatedAt);
    setIfPresent(object, "description", metadata.description);
    object["tags"] = textArray(metadata.tags);
    return object;
}

Json toJSON(const ZentikExampleMetadata& example) {
    Json object = Json::object();
    object["id"] = example.id.raw();
    object["category"] = example.category;
    setIfPresent(object, "previewImageName", example.previewImageName);
    object["sortOrder"] = example.sortOrder;
    return object;
}

Json toJSON(const ZentikProject& project) {
    Json animations = Json::array();
    for (const DesignAnimation& animation : project.animations) {
        animations.push_back(toJSON(animation));
    }
    Json object = Json::object();
    object["schemaVersion"] = project.schemaVersion;
    object["metadata"] = toJSON(project.metadata);
    if (project.example) {
        object["example"] = toJSON(*project.example);
    }
    object["document"] = toJSON(project.document);
    object["animations"] = std::move(animations);
    object["prototypes"] = toJSON(project.prototypes);
    object["components"] = toJSON(project.components);
    return object;
}

template <> ZentikProjectMetadata fromJSON<ZentikProjectMetadata>(const JsonReader& reader) {
    ZentikProjectMetadata metadata;
    metadata.title = reader.decode<std::string>("title");
    metadata.kind = reader.decode<ZentikProjectKind>("kind");
    metadata.appVersion = reader.decode<std::string>("appVersion");
    metadata.createdAt = reader.decodeIfPresent<std::string>("createdAt");
    metadata.updatedAt = reader.decodeIfPresent<std::string>("updatedAt");
    metadata.description = reader.decodeIfPresent<std::string>("description");
    metadata.tags = reader.required("tags").decodeArray<std::string>();
    return metadata;
}

template <> ZentikExampleMetadata fromJSON<ZentikExampleMetadata>(const JsonReader& reader) {
    ZentikExampleMetadata example;
    example.id = CanonicalText(reader.decode<std::string>("id"));
    example.category = reader.decode<std::string>("category");
    example.previewImageName = reader.decodeIfPresent<std::string>("previewImageName");
    example.sortOrder = reader.decode<std::int64_t>("sortOrder");
    return example;
}

template <> ZentikProject fromJSON<ZentikProject>(const JsonReader& reader) {
    ZentikProject project;
    project.schemaVersion = reader.decode<std::string>("schemaVersion");
    project.metadata = reader.decode<ZentikProjectMetadata>("metadata");
    project.example = reader.decodeIfPresent<ZentikExampleMetadata>("example");
    project.document = reader.decode<DesignDocument>("document");
    if (auto animations = reader.optional("animations")) {
        project.animations = animations->decodeArray<DesignAnimation>();
    }
    if (auto prototypes = reader.optional("prototypes")) {
        project.prototypes = prototypes->decode<PrototypeStore>();
    }
    if (auto components = reader.optional("components")) {
        project.components = components->decode<ComponentStore>();
    }
    return project;
}

} // namespace zentik
