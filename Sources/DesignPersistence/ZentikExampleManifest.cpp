/*
 * Converts the example manifest and its items to and from JSON. Reading the manifest decodes its
 * items in turn, and duplicate ids, blank texts or an unknown schema version pass through here
 * unnoticed.
 */
#include "DesignPersistence/ZentikExampleManifest.hpp"

namespace zentik {

// Keys go out in alphabetical order, not in the order of the struct's fields; a new member belongs
// at its alphabetical place.
void toJSON(JsonEncoder& json, const ZentikExampleManifestItem& item) {
    json.beginObject();
    json.member("category", item.category);
    json.member("description", item.description);
    json.member("file", item.file);
    json.member("id", item.id);
    json.member("previewImageName", item.previewImageName);
    json.member("sortOrder", item.sortOrder);
    json.member("tags", item.tags);
    json.member("title", item.title);
    json.endObject();
}

void toJSON(JsonEncoder& json, const ZentikExampleManifest& manifest) {
    json.beginObject();
    json.member("examples", manifest.examples);
    json.member("schemaVersion", manifest.schemaVersion);
    json.endObject();
}

Json toJSON(const ZentikExampleManifestItem& item) {
    return jsonTree(item);
}

Json toJSON(const ZentikExampleManifest& manifest) {
    return jsonTree(manifest);
}

template <> ZentikExampleManifestItem fromJSON<ZentikExampleManifestItem>(const JsonReader& reader) {
    // Filled in the struct's field order, so an item lacking both "title" and "file" fails on
    // "title".
    ZentikExampleManifestItem item;
    item.id = CanonicalText(reader.decode<std::string>("id"));
    item.title = reader.decode<std::string>("title");
    item.category = reader.decode<std::string>("category");
    item.description = reader.decode<std::string>("description");
    item.file = reader.decode<std::string>("file");
    item.previewImageName = reader.decodeIfPresent<std::string>("previewImageName");
    // An item without tags still needs the key, with an empty array.
    item.tags = reader.required("tags").decodeArray<std::string>();
    // The field's default of 0 does not stand in for a missing key; the number must be in the
    // file.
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
