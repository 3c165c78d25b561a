/*
 * Turns design nodes, with their authored properties and metadata, into JSON and back, and decides
 * when two nodes are equal. A node is written and read by handing its nested parts to the
 * functions of their own types. Writers and readers share nothing but the key strings, so a
 * renamed or added member has to change in both. Parent and child ids are read as plain values;
 * whether they name existing nodes is not looked at here.
 */
#include "DesignDocument/DesignNode.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"

#include <utility>

namespace zentik {

AuthoredProperties::AuthoredProperties(LayoutProperties layout, StyleProperties style,
                                       std::optional<std::string> text, std::optional<AssetID> imageAssetId,
                                       std::optional<ImageContentMode> imageContentMode,
                                       ImageTransform imageTransform, bool isHidden, bool isLocked)
    : layout(std::move(layout)), style(std::move(style)), text(std::move(text)),
      imageAssetId(std::move(imageAssetId)), imageContentMode(imageContentMode),
      imageTransform(imageTransform), isHidden(isHidden), isLocked(isLocked) {}

// The transform passed on is the same value as the field's own initializer, so an object built
// here and a default-constructed one agree; change both together.
AuthoredProperties::AuthoredProperties(LayoutProperties layout, StyleProperties style,
                                       std::optional<std::string> text, std::optional<AssetID> imageAssetId,
                                       std::optional<ImageContentMode> imageContentMode, bool isHidden,
                                       bool isLocked)
    : AuthoredProperties(std::move(layout), std::move(style), std::move(text), std::move(imageAssetId),
                         imageContentMode, ImageTransform{0, 0, 1}, isHidden, isLocked) {}

// Members go out in bytewise order of their names, the order encodeKeyedObject also sorts into;
// put a new member in its sorted place, not at the end.
void toJSON(JsonEncoder& json, const AuthoredProperties& authored) {
    json.beginObject();
    json.member("imageAssetId", authored.imageAssetId);
    json.member("imageContentMode", authored.imageContentMode);
    json.member("imageTransform", authored.imageTransform);
    json.member("isHidden", authored.isHidden);
    json.member("isLocked", authored.isLocked);
    json.member("layout", authored.layout);
    json.member("style", authored.style);
    json.member("text", authored.text);
    json.endObject();
}

// The other members hold no floating-point numbers; a new one that does has to join this check.
bool AuthoredProperties::isFinite() const noexcept {
    return layout.isFinite() && style.isFinite() && imageTransform.isFinite();
}

void toJSON(JsonEncoder& json, const NodeMetadata& metadata) {
    json.beginObject();
    json.member("semanticRole", metadata.semanticRole);
    json.member("tags", metadata.tags);
    // The map need not iterate in the bytewise order of its key texts, so it goes through
    // encodeKeyedObject, which sorts the raw spellings first.
    json.key("userInfo");
    encodeKeyedObject(json, metadata.userInfo);
    json.endObject();
}

void toJSON(JsonEncoder& json, const DesignNode& node) {
    json.beginObject();
    json.member("authored", node.authored);
    json.member("children", node.children);
    json.member("id", node.id);
    json.member("metadata", node.metadata);
    json.member("name", node.name);
    json.member("parentId", node.parentId);
    json.member("type", node.type);
    json.endObject();
}

Json toJSON(const AuthoredProperties& authored) {
    return jsonTree(authored);
}

Json toJSON(const NodeMetadata& metadata) {
    return jsonTree(metadata);
}

Json toJSON(const DesignNode& node) {
    return jsonTree(node);
}

template <> AuthoredProperties fromJSON<AuthoredProperties>(const JsonReader& reader) {
    // Starts from the defaults and overwrites only what is there: without an imageTransform key
    // the transform stays 0, 0, 1.
    AuthoredProperties authored;
    if (auto layout = reader.decodeIfPresent<LayoutProperties>("layout")) {
        authored.layout = std::move(*layout);
    }
    if (auto style = reader.decodeIfPresent<StyleProperties>("style")) {
        authored.style = std::move(*style);
    }
    authored.text = reader.decodeIfPresent<std::string>("text");
    authored.imageAssetId = reader.decodeIfPresent<AssetID>("imageAssetId");
    if (auto mode = reader.optional("imageContentMode")) {
        authored.imageContentMode = mode->enumeration<ImageContentMode>();
    }
    if (auto transform = reader.decodeIfPresent<ImageTransform>("imageTransform")) {
        authored.imageTransform = *transform;
    }
    authored.isHidden = reader.decodeIfPresent<bool>("isHidden").value_or(false);
    authored.isLocked = reader.decodeIfPresent<bool>("isLocked").value_or(false);
    return authored;
}

template <> NodeMetadata fromJSON<NodeMetadata>(const JsonReader& reader) {
    NodeMetadata metadata;
    metadata.semanticRole = reader.decodeIfPresent<std::string>("semanticRole");
    metadata.tags = reader.required("tags").decodeArray<std::string>();
    // Two canonically equivalent keys fail the read instead of one value silently replacing the
    // other.
    metadata.userInfo = readKeyedObject<CanonicalText, std::string>(
        reader.required("userInfo"), [](const JsonReader& value) { return value.string(); });
    return metadata;
}

// Only parentId may be missing. The authored member must be there, yet {} is enough for it, since
// each of its own keys is optional.
template <> DesignNode fromJSON<DesignNode>(const JsonReader& reader) {
    DesignNode node;
    node.id = reader.decode<NodeID>("id");
    node.type = reader.required("type").enumeration<NodeType>();
    node.name = reader.decode<std::string>("name");
    node.parentId = reader.decodeIfPresent<NodeID>("parentId");
    node.children = reader.required("children").decodeArray<NodeID>();
    node.authored = reader.decode<AuthoredProperties>("authored");
    node.metadata = reader.decode<NodeMetadata>("metadata");
    return node;
}

bool operator==(const DesignNode& lhs, const DesignNode& rhs) {
    // Equal bytes settle it without building canonical forms. A precomposed é and an e followed by
    // a combining accent differ in bytes but match in the second test. Tags, semantic role and
    // authored text get no such treatment and compare as stored.
    const bool sameName = lhs.name == rhs.name || CanonicalText(lhs.name) == CanonicalText(rhs.name);
    return lhs.id == rhs.id && lhs.type == rhs.type && sameName && lhs.parentId == rhs.parentId &&
           lhs.children == rhs.children && lhs.authored == rhs.authored && lhs.metadata == rhs.metadata;
}

} // namespace zentik
