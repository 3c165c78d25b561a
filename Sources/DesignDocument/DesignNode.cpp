#include "DesignDocument/DesignNode.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"

#include <utility>

namespace zentik {

AuthoredProperties::AuthoredProperties(LayoutProperties layout, StyleProperties style, std::optional<std::string> text,
                                       std::optional<AssetID> imageAssetId,
                                       std::optional<ImageContentMode> imageContentMode, ImageTransform imageTransform,
                                       bool isHidden, bool isLocked)
    : layout(std::move(layout)), style(std::move(style)), text(std::move(text)),
      imageAssetId(std::move(imageAssetId)), imageContentMode(imageContentMode), imageTransform(imageTransform),
      isHidden(isHidden), isLocked(isLocked) {}

AuthoredProperties::AuthoredProperties(LayoutProperties layout, StyleProperties style, std::optional<std::string> text,
                                       std::optional<AssetID> imageAssetId,
                                       std::optional<ImageContentMode> imageContentMode, bool isHidden, bool isLocked)
    : AuthoredProperties(std::move(layout), std::move(style), std::move(text), std::move(imageAssetId),
                         imageContentMode, ImageTransform{0, 0, 1}, isHidden, isLocked) {}

Json toJSON(const AuthoredProperties& authored) {
    Json object = Json::object();
    object["layout"] = toJSON(authored.layout);
    object["style"] = toJSON(authored.style);
    if (authored.text) {
        object["text"] = *authored.text;
    }
    if (authored.imageAssetId) {
        object["imageAssetId"] = toJSON(*authored.imageAssetId);
    }
    if (authored.imageContentMode) {
        object["imageContentMode"] = toText(*authored.imageContentMode);
    }
    object["imageTransform"] = toJSON(authored.imageTransform);
    object["isHidden"] = authored.isHidden;
    object["isLocked"] = authored.isLocked;
    return object;
}

Json toJSON(const NodeMetadata& metadata) {
    Json object = Json::object();
    if (metadata.semanticRole) {
        object["semanticRole"] = *metadata.semanticRole;
    }
    object["tags"] = metadata.tags;
    object["userInfo"] = writeKeyedObject(metadata.userInfo, [](const std::string& value) { return Json(value); });
    return object;
}

Json toJSON(const DesignNode& node) {
    Json object = Json::object();
    object["id"] = toJSON(node.id);
    object["type"] = toText(node.type);
    object["name"] = node.name;
    if (node.parentId) {
        object["parentId"] = toJSON(*node.parentId);
    }
    Json children = Json::array();
    for (const NodeID& child : node.children) {
        children.push_back(toJSON(child));
    }
    object["children"] = std::move(children);
    object["authored"] = toJSON(node.authored);
    object["metadata"] = toJSON(node.metadata);
    return object;
}

template <>
AuthoredProperties fromJSON<AuthoredProperties>(const JsonReader& reader) {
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

template <>
NodeMetadata fromJSON<NodeMetadata>(const JsonReader& reader) {
    NodeMetadata metadata;
    metadata.semanticRole = reader.decodeIfPresent<std::string>("semanticRole");
    metadata.tags = reader.required("tags").decodeArray<std::string>();
    metadata.userInfo = readKeyedObject<CanonicalText, std::string>(
        reader.required("userInfo"), [](const JsonReader& value) { return value.string(); });
    return metadata;
}

template <>
DesignNode fromJSON<DesignNode>(const JsonReader& reader) {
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

} // namespace zentik
