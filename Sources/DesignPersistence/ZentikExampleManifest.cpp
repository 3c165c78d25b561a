#include "DesignPersistence/ZentikExampleManifest.hpp"

#include <utility>

namespace zentik {

Json toJSON(const ZentikExampleManifestItem& item) {
    Json tags = Json::array();
    for (const std::string& tag : item.tags) {
        tags.push_back(tag);
    }
    Json object = Json::object();
    object["id"] = item.id.raw();
    object["title"] = item.title;
    object["category"] = item.category;
    object["description"] = item.description;
    object["file"] = item.file;
    if (item.previewImageName) {
        object["previewImageName"] = *item.previewImageName;
    }
    object["tags"] = std::move(tags);
    object["sortOrder"] = item.sortOrder;
    return object;
}

Json toJSON(const ZentikExampleManifest& manifest) {
    Json examples = Json::array();
    for (const ZentikExampleManifestItem& item : manifest.examples) {
        examples.push_back(toJSON(item));
    }
    Json object = Json::object();
    object["schemaVersion"] = manifest.schemaVersion;
    object["examples"] = std::move(examples);
    return object;
}

template <> ZentikExampleManifestItem fromJSON<ZentikExampleManifestItem>(const JsonReader& reader) {
    ZentikExampleManifestItem item;
    item.id = CanonicalText(reader.decode<std::string>("id"));
    item.title = reader.decode<std::string>("title");
    item.category = reader.decode<std::string>("category");
    item.description = reader.decode<std::string>("description");
    item.file = reader.decode<std::string>("file");
    item.previewImageName = reader.decodeIfPresent<std::string>("previewImageName");
    item.tags = reader.required("tags").decodeArray<std::string>();
    item.sortOrder = reader.decode<std::int64_t>("sortOrder");
    return item;
}

template <> ZentikExampleManifest fromJSON<ZentikExampleManifest>(const JsonReader& reader) {
    ZentikExampleManifest manifest;
    manifest.schemaVersion = reader.decode<std::string>("schemaVersion");
    manifest.examples = reader.required("examples").decodeArray<ZentikExampleManifestItem>();
    return manifest;
}

} // namespace zentik
