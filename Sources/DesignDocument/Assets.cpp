#include "DesignDocument/Assets.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"
#include "Platform/Base64.hpp"

#include <string>

namespace zentik {

std::optional<ImageAsset> AssetStore::operator[](const AssetID& id) const {
    if (const ImageAsset* asset = find(id)) {
        return *asset;
    }
    return std::nullopt;
}

void AssetStore::insert(ImageAsset asset) {
    const AssetID key = asset.id;
    imagesById_.insertOrAssign(key, std::move(asset));
}

Json toJSON(AssetSource::Kind kind) {
    return Json(std::string(toText(kind)));
}

namespace {

struct SourceValueWriter {
    Json operator()(const AssetSource::EmbeddedData& data) const { return Json(base64Encode(data.bytes())); }
    Json operator()(const AssetSource::ReferencedAsset& reference) const { return Json(reference.reference.raw()); }
    Json operator()(const AssetSource::LocalPath& path) const { return Json(path.path.raw()); }
    Json operator()(const AssetSource::RemoteURL& url) const { return Json(url.url.raw()); }
};

Json textMapJSON(const CowMap<CanonicalText, CanonicalText>& map) {
    return writeKeyedObject(map, [](const CanonicalText& text) { return Json(text.raw()); });
}

} // namespace

Json toJSON(const AssetSource& source) {
    return Json{
        {"kind", toJSON(source.kind())},
        {"value", std::visit(SourceValueWriter{}, source.value())},
    };
}

Json toJSON(const ImageAsset& asset) {
    Json json{
        {"id", toJSON(asset.id)},
        {"name", asset.name.raw()},
        {"source", toJSON(asset.source)},
        {"metadata", textMapJSON(asset.metadata)},
    };
    if (asset.mimeType) {
        json["mimeType"] = asset.mimeType->raw();
    }
    if (asset.pixelSize) {
        json["pixelSize"] = toJSON(*asset.pixelSize);
    }
    return json;
}

Json toJSON(const AssetStore& store) {
    return Json{{"imagesById", writeKeyedObject(store.imagesById(), [](const ImageAsset& asset) {
                     return toJSON(asset);
                 })}};
}

template <>
AssetSource::Kind fromJSON<AssetSource::Kind>(const JsonReader& reader) {
    return reader.enumeration<AssetSource::Kind>();
}

namespace {

AssetSource readEmbeddedData(const JsonReader& value) {
    std::optional<AssetSource::Bytes> bytes = base64Decode(value.string());
    if (!bytes) {
        value.fail(JsonReadErrorKind::dataCorrupted, "Embedded data is not valid Base64");
    }
    return AssetSource::embeddedData(std::move(*bytes));
}

CowMap<CanonicalText, CanonicalText> readTextMap(const JsonReader& reader) {
    return readKeyedObject<CanonicalText, CanonicalText>(
        reader, [](const JsonReader& member) { return CanonicalText(member.string()); });
}

} // namespace

template <>
AssetSource fromJSON<AssetSource>(const JsonReader& reader) {
    const AssetSource::Kind kind = reader.decode<AssetSource::Kind>("kind");
    const JsonReader value = reader.required("value");
    switch (kind) {
    case AssetSource::Kind::embeddedData:
        return readEmbeddedData(value);
    case AssetSource::Kind::referencedAsset:
        return AssetSource::referencedAsset(value.string());
    case AssetSource::Kind::localPath:
        return AssetSource::localPath(value.string());
    case AssetSource::Kind::remoteURL:
        break;
    }
    return AssetSource::remoteURL(value.string());
}

template <>
ImageAsset fromJSON<ImageAsset>(const JsonReader& reader) {
    AssetID id = reader.decode<AssetID>("id");
    CanonicalText name(reader.decode<std::string>("name"));
    AssetSource source = reader.decode<AssetSource>("source");
    std::optional<std::string> mimeType = reader.decodeIfPresent<std::string>("mimeType");
    std::optional<Size> pixelSize = reader.decodeIfPresent<Size>("pixelSize");
    CowMap<CanonicalText, CanonicalText> metadata = readTextMap(reader.required("metadata"));
    return {
        .id = std::move(id),
        .name = std::move(name),
        .source = std::move(source),
        .mimeType = mimeType ? std::optional<CanonicalText>(std::move(*mimeType)) : std::nullopt,
        .pixelSize = pixelSize,
        .metadata = std::move(metadata),
    };
}

template <>
AssetStore fromJSON<AssetStore>(const JsonReader& reader) {
    return AssetStore(readKeyedObject<AssetID, ImageAsset>(
        reader.required("imagesById"), [](const JsonReader& member) { return member.decode<ImageAsset>(); }));
}

} // namespace zentik
