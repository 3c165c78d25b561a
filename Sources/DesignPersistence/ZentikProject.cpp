/*
 * Converts a whole project, its metadata and its example record to and from JSON. Both ways of
 * reading a project end in decodeZentikProject, which takes the header parts first, then the
 * document, then the animations, prototypes and components kept beside it. The plain reader
 * supplies a runner that works in order, while other callers can pass their own. Only JSON shape
 * is checked along the way.
 */
#include "DesignPersistence/ZentikProject.hpp"

#include <utility>

namespace zentik {

// Alphabetical keys, unlike the reader below, which follows the struct; the written order
// therefore says nothing about which member is read first.
void toJSON(JsonEncoder& json, const ZentikProjectMetadata& metadata) {
    json.beginObject();
    json.member("appVersion", metadata.appVersion);
    json.member("createdAt", metadata.createdAt);
    json.member("description", metadata.description);
    json.member("kind", metadata.kind);
    json.member("tags", metadata.tags);
    json.member("title", metadata.title);
    json.member("updatedAt", metadata.updatedAt);
    json.endObject();
}

void toJSON(JsonEncoder& json, const ZentikExampleMetadata& example) {
    json.beginObject();
    json.member("category", example.category);
    json.member("id", example.id);
    json.member("previewImageName", example.previewImageName);
    json.member("sortOrder", example.sortOrder);
    json.endObject();
}

void toJSON(JsonEncoder& json, const ZentikProject& project) {
    json.beginObject();
    json.member("animations", project.animations);
    json.member("components", project.components);
    json.member("document", project.document);
    // The one optional member of a project; the others are written even when empty.
    json.member("example", project.example);
    json.member("metadata", project.metadata);
    json.member("prototypes", project.prototypes);
    json.member("schemaVersion", project.schemaVersion);
    json.endObject();
}

Json toJSON(const ZentikProjectMetadata& metadata) {
    return jsonTree(metadata);
}

Json toJSON(const ZentikExampleMetadata& example) {
    return jsonTree(example);
}

JsonEncodable toJSON(const ZentikProject& project) {
    return JsonEncodable(project);
}

template <> ZentikProjectMetadata fromJSON<ZentikProjectMetadata>(const JsonReader& reader) {
    ZentikProjectMetadata metadata;
    metadata.title = reader.decode<std::string>("title");
    metadata.kind = reader.decode<ZentikProjectKind>("kind");
    metadata.appVersion = reader.decode<std::string>("appVersion");
    // Both times stay plain text, so a malformed one is kept and written back unchanged.
    metadata.createdAt = reader.decodeIfPresent<std::string>("createdAt");
    metadata.updatedAt = reader.decodeIfPresent<std::string>("updatedAt");
    metadata.description = reader.decodeIfPresent<std::string>("description");
    // Unlike the optional texts above, the list must be present, if only as an empty array.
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
    // Delegating keeps a single member order for both entry points, so they cannot drift apart.
    return decodeZentikProject(reader, partsInOrder());
}

ZentikProject decodeZentikProject(const JsonReader& reader, const PartRunner& runner) {
    ZentikProject project;
    // Taken as it stands, so a project with a different version still decodes here.
    project.schemaVersion = reader.decode<std::string>("schemaVersion");
    project.metadata = reader.decode<ZentikProjectMetadata>("metadata");
    project.example = reader.decodeIfPresent<ZentikExampleMetadata>("example");
    // The document is required, and it is the only member that receives the runner; all others are
    // decoded directly on the calling thread.
    project.document = decodeDesignDocument(reader.required("document"), runner);
    // Without the key the vector keeps its initial empty state, so a project lacking animations
    // reads the same as one with an empty array.
    if (auto animations = reader.optional("animations")) {
        project.animations = animations->decodeArray<DesignAnimation>();
    }
    if (auto prototypes = reader.optional("prototypes")) {
        project.prototypes = prototypes->decode<PrototypeStore>();
    }
    // Being optional covers the store as a whole, not its content: without "components" the store
    // is empty, but an empty object there fails because "definitions" is required inside it.
    if (auto components = reader.optional("components")) {
        project.components = components->decode<ComponentStore>();
    }
    return project;
}

} // namespace zentik
