#pragma once

#include "DesignDocument/CowMap.hpp"
#include "DesignDocument/LayoutProperties.hpp"
#include "DesignDocument/NodeType.hpp"
#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zentik {

// Everything the author set on a node.
struct AuthoredProperties {
    LayoutProperties layout{};
    StyleProperties style{};
    std::optional<std::string> text;
    std::optional<AssetID> imageAssetId;
    std::optional<ImageContentMode> imageContentMode;
    ImageTransform imageTransform{0, 0, 1};
    bool isHidden = false;
    bool isLocked = false;

    AuthoredProperties() = default;
    AuthoredProperties(LayoutProperties layout, StyleProperties style, std::optional<std::string> text,
                       std::optional<AssetID> imageAssetId, std::optional<ImageContentMode> imageContentMode,
                       ImageTransform imageTransform, bool isHidden, bool isLocked);
    // The image transform starts at offset 0, 0 and scale 1.
    AuthoredProperties(LayoutProperties layout, StyleProperties style,
                       std::optional<std::string> text = std::nullopt,
                       std::optional<AssetID> imageAssetId = std::nullopt,
                       std::optional<ImageContentMode> imageContentMode = std::nullopt, bool isHidden = false,
                       bool isLocked = false);

    // The layout, style and image transform hold only numbers a project file can hold.
    bool isFinite() const noexcept;

    friend bool operator==(const AuthoredProperties&, const AuthoredProperties&) = default;
};

// Non-visual data of a node.
struct NodeMetadata {
    std::optional<std::string> semanticRole;
    std::vector<std::string> tags;
    CowMap<CanonicalText, std::string> userInfo;

    friend bool operator==(const NodeMetadata&, const NodeMetadata&) = default;
};

// One node: a page, a container or a leaf. It refers to its parent and children by id only. The name is
// shown as written but compares by canonical equivalence, as ids do, so that two spellings of one accented
// name are the same name.
struct DesignNode {
    NodeID id;
    NodeType type = NodeType::frame;
    std::string name;
    std::optional<NodeID> parentId;
    std::vector<NodeID> children;
    AuthoredProperties authored{};
    NodeMetadata metadata{};

    // Field by field; keep it in step with the fields above.
    friend bool operator==(const DesignNode& lhs, const DesignNode& rhs);
};

void toJSON(JsonEncoder& json, const AuthoredProperties& authored);
void toJSON(JsonEncoder& json, const NodeMetadata& metadata);
void toJSON(JsonEncoder& json, const DesignNode& node);
Json toJSON(const AuthoredProperties& authored);
Json toJSON(const NodeMetadata& metadata);
Json toJSON(const DesignNode& node);

template <> AuthoredProperties fromJSON<AuthoredProperties>(const JsonReader& reader);
template <> NodeMetadata fromJSON<NodeMetadata>(const JsonReader& reader);
template <> DesignNode fromJSON<DesignNode>(const JsonReader& reader);

} // namespace zentik
