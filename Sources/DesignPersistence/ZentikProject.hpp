#pragma once

#include "DesignAnimation/DesignAnimation.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignPersistence/ComponentStore.hpp"
#include "DesignPrototype/PrototypeStore.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/PartRunner.hpp"
#include "Platform/Text.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

// What a project file is. Texts match exactly and case-sensitively.
enum class ZentikProjectKind {
    document,
    example,
    template_, // "template"; the bare word is reserved in C++
};

template <> struct EnumTexts<ZentikProjectKind> {
    static constexpr std::array<std::string_view, 3> texts{"document", "example", "template"};
};

// The descriptive header of a project. Nothing in it is validated; the times are kept as written.
struct ZentikProjectMetadata {
    std::string title;
    ZentikProjectKind kind = ZentikProjectKind::document;
    std::string appVersion; // the program version that created the project
    std::optional<std::string> createdAt;
    std::optional<std::string> updatedAt;
    std::optional<std::string> description;
    std::vector<std::string> tags;

    friend bool operator==(const ZentikProjectMetadata&, const ZentikProjectMetadata&) = default;
};

// Gallery data of a project that is itself an example. Nothing interprets it (the gallery follows its
// manifest); it survives only where a writer keeps the record it has read.
struct ZentikExampleMetadata {
    CanonicalText id;
    std::string category;
    std::optional<std::string> previewImageName;
    std::int64_t sortOrder = 0;

    friend bool operator==(const ZentikExampleMetadata&, const ZentikExampleMetadata&) = default;
};

// One design project: the document and everything kept beside it. Building or reading one checks nothing
// beyond JSON shape; ZentikProjectCodec validates.
struct ZentikProject {
    std::string schemaVersion; // the file's version, separate from the document's own
    ZentikProjectMetadata metadata;
    std::optional<ZentikExampleMetadata> example;
    DesignDocument document;
    std::vector<DesignAnimation> animations;
    PrototypeStore prototypes;
    ComponentStore components;

    friend bool operator==(const ZentikProject&, const ZentikProject&) = default;
};

inline Json toJSON(ZentikProjectKind kind) {
    return Json(std::string(toText(kind)));
}
// Optional members are written only when present.
void toJSON(JsonEncoder& json, const ZentikProjectMetadata& metadata);
void toJSON(JsonEncoder& json, const ZentikExampleMetadata& example);
// Empty animation lists and stores are written out, never left away.
void toJSON(JsonEncoder& json, const ZentikProject& project);
Json toJSON(const ZentikProjectMetadata& metadata);
Json toJSON(const ZentikExampleMetadata& example);
// The project's JSON, written as text without a tree in between, or converted to a Json tree.
JsonEncodable toJSON(const ZentikProject& project);

// Readers take members in declaration order, so the first failing member is the one reported; absent or null
// optional members take their defaults and members not named are ignored.
template <> inline ZentikProjectKind fromJSON<ZentikProjectKind>(const JsonReader& reader) {
    return reader.enumeration<ZentikProjectKind>();
}
template <> ZentikProjectMetadata fromJSON<ZentikProjectMetadata>(const JsonReader& reader);
template <> ZentikExampleMetadata fromJSON<ZentikExampleMetadata>(const JsonReader& reader);
template <> ZentikProject fromJSON<ZentikProject>(const JsonReader& reader);
// The same project read with its document's nodes decoded in parts through `runner` (see
// decodeDesignDocument): the same project and the same first problem.
ZentikProject decodeZentikProject(const JsonReader& reader, const PartRunner& runner);

} // namespace zentik
