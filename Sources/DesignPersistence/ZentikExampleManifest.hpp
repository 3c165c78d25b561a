#pragma once

#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentik {

// One example of the gallery as its manifest lists it.
struct ZentikExampleManifestItem {
    CanonicalText id; // unique within a valid manifest
    std::string title;
    std::string category;
    std::string description; // may be empty
    std::string file;        // the project file, relative to the library folder
    std::optional<std::string> previewImageName;
    std::vector<std::string> tags;
    std::int64_t sortOrder = 0;

    friend bool operator==(const ZentikExampleManifestItem&, const ZentikExampleManifestItem&) = default;
};

// The manifest file's top-level object. Reading checks JSON shape only; ZentikExampleLibrary validates.
struct ZentikExampleManifest {
    std::string schemaVersion;
    std::vector<ZentikExampleManifestItem> examples;

    friend bool operator==(const ZentikExampleManifest&, const ZentikExampleManifest&) = default;
};

// "previewImageName" only when present.
void toJSON(JsonEncoder& json, const ZentikExampleManifestItem& item);
void toJSON(JsonEncoder& json, const ZentikExampleManifest& manifest);
Json toJSON(const ZentikExampleManifestItem& item);
Json toJSON(const ZentikExampleManifest& manifest);

// Every member but "previewImageName" is required; members not named are ignored.
template <> ZentikExampleManifestItem fromJSON<ZentikExampleManifestItem>(const JsonReader& reader);
template <> ZentikExampleManifest fromJSON<ZentikExampleManifest>(const JsonReader& reader);

} // namespace zentik
