/*
 * Stores image assets by id and converts them to and from JSON. Writing and reading both nest: a
 * store holds assets, an asset holds its source, and a source is a kind plus one text value. The
 * kind decides how that text is read back, as Base64 bytes or as plain text.
 */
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
    // The key is copied out first because the next call moves the asset, and its id could be
    // emptied before the key is read.
    const AssetID key = asset.id;
    imagesById_.insertOrAssign(key, std::move(asset));
}

Json toJSON(AssetSource::Kind kind) {
    return Json(std::string(toText(kind)));
}

namespace {

// Needs one overload for each alternative of the source variant, so an alternative added without
// one fails to compile. Each overload writes exactly one JSON string, which completes the "value"
// key already written by the caller.
struct SourceValueEncoder {
    JsonEncoder& json;

    void operator()(const AssetSource::EmbeddedData& data) const { json.string(base64Encode(data.bytes())); }
    void operator()(const AssetSource::ReferencedAsset& reference) const {
        json.string(reference.reference.raw());
    }
    void operator()(const AssetSource::LocalPath& path) const { json.string(path.path.raw()); }
    void operator()(const AssetSource::RemoteURL& url) const { json.string(url.url.raw()); }
};

} // namespace

void toJSON(JsonEncoder& json, const AssetSource& source) {
    json.beginObject();
    json.member("kind", source.kind());
    json.key("value");
    std::visit(SourceValueEncoder{json}, source.value());
    json.endObject();
}

void toJSON(JsonEncoder& json, const ImageAsset& asset) {
    json.beginObject();
    json.member("id", asset.id);
    json.key("metadata");
    encodeKeyedObject(json, asset.metadata);
    json.member("mimeType", asset.mimeType);
    json.member("name", asset.name);
    json.member("pixelSize", asset.pixelSize);
    json.member("source", asset.source);
    json.endObject();
}

void toJSON(JsonEncoder& json, const AssetStore& store) {
    json.beginObject();
    // Written even when the store is empty, because the reader requires this member.
    json.key("imagesById");
    encodeKeyedObject(json, store.imagesById());
    json.endObject();
}

Json toJSON(const AssetSource& source) {
    return jsonTree(source);
}

Json toJSON(const ImageAsset& asset) {
    return jsonTree(asset);
}

Json toJSON(const AssetStore& store) {
    return jsonTree(store);
}

template <> AssetSource::Kind fromJSON<AssetSource::Kind>(const JsonReader& reader) {
    return reader.enumeration<AssetSource::Kind>();
}

namespace {

AssetSource readEmbeddedData(const JsonReader& value) {
    std::optional<AssetSource::Bytes> bytes = base64Decode(value.string());
    if (!bytes) {
        // The dereference below relies on this call not returning.
        value.fail(JsonReadErrorKind::dataCorrupted, "Embedded data is not valid Base64");
    }
    return AssetSource::embeddedData(std::move(*bytes));
}

CowMap<CanonicalText, CanonicalText> readTextMap(const JsonReader& reader) {
    return readKeyedObject<CanonicalText, CanonicalText>(
        reader, [](const JsonReader& member) { return CanonicalText(member.string()); });
}

} // namespace

template <> AssetSource fromJSON<AssetSource>(const JsonReader& reader) {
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
        // The remote address leaves the switch and is built after it, so the function ends in a
        // return whatever the kind.
        break;
    }
    return AssetSource::remoteURL(value.string());
}

template <> ImageAsset fromJSON<ImageAsset>(const JsonReader& reader) {
    // The members are read one statement at a time, so with several bad ones the first in this
    // order is reported: a missing id before a missing name.
    AssetID id = reader.decode<AssetID>("id");
    CanonicalText name(reader.decode<std::string>("name"));
    AssetSource source = reader.decode<AssetSource>("source");
    std::optional<std::string> mimeType = reader.decodeIfPresent<std::string>("mimeType");
    std::optional<Size> pixelSize = reader.decodeIfPresent<Size>("pixelSize");
    // Metadata must be present even when it has no entries, which matches the writer. Only the
    // MIME type and the pixel size may be left out.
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

template <> AssetStore fromJSON<AssetStore>(const JsonReader& reader) {
    return AssetStore(readKeyedObject<AssetID, ImageAsset>(
        reader.required("imagesById"), [](const JsonReader& member) { return member.decode<ImageAsset>(); }));
}

} // namespace zentik
