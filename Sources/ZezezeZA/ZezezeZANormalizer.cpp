/*
 * Converts a markup tree into a document under a page made from the root element. An element first
 * becomes a complete node through makeNode, which reads and checks its attributes; below the root,
 * the node's image asset is then registered and the node is attached to its parent. Children wait
 * in a work list until their parent has been added, and the id context is shared by the whole
 * walk. A problem leaves by exception, which drops the unfinished document.
 */
#include "ZezezeZA/ZezezeZANormalizer.hpp"

#include "Platform/Text.hpp"
#include "ZezezeZA/ZezezeZAAttributeReading.hpp"
#include "ZezezeZA/ZezezeZAError.hpp"
#include "ZezezeZA/ZezezeZAIdentifiers.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {

namespace {

constexpr std::string_view kSchemaVersion = "0.1";

struct TagMapping {
    std::string_view tag;
    NodeType type;
};

constexpr std::array<TagMapping, 11> kTags{{
    {"Page", NodeType::page},
    {"Frame", NodeType::frame},
    {"Row", NodeType::row},
    {"Column", NodeType::column},
    {"Group", NodeType::group},
    {"Text", NodeType::text},
    {"Rect", NodeType::rect},
    {"Ellipse", NodeType::ellipse},
    {"Image", NodeType::image},
    {"Button", NodeType::button},
    {"Card", NodeType::card},
}};

NodeType nodeType(const std::string& tag) {
    for (const TagMapping& mapping : kTags) {
        // An exact comparison: "row" is not "Row" and ends in the unsupported tag error.
        if (mapping.tag == tag) {
            return mapping.type;
        }
    }
    throw ZezezeZAError::unsupportedTag(tag);
}

LayoutDirection direction(NodeType type) {
    switch (type) {
    case NodeType::row:
        return LayoutDirection::row;
    case NodeType::column:
        return LayoutDirection::column;
    default:
        return LayoutDirection::freeform;
    }
}

// The reads run in this order, so of several unreadable values the first one read is the one
// reported.
LayoutProperties layoutProperties(const ZezezeZAElement& element, NodeType type) {
    LayoutProperties layout;
    layout.x = optionalDoubleAttribute("x", element);
    layout.y = optionalDoubleAttribute("y", element);
    layout.width = dimensionAttribute("width", element);
    layout.height = dimensionAttribute("height", element);
    layout.positioning = positioningAttribute(element);
    // One number serves for the four sides; without it the default insets stay.
    if (const std::optional<double> padding = optionalDoubleAttribute("padding", element)) {
        layout.padding = Insets(*padding, *padding, *padding, *padding);
    }
    layout.gap = optionalDoubleAttribute("gap", element).value_or(0);
    layout.alignItems = alignmentAttribute(element);
    layout.justifyContent = distributionAttribute(element);
    layout.constraints.horizontal = horizontalConstraintAttribute(element);
    layout.constraints.vertical = verticalConstraintAttribute(element);
    const std::optional<double> referenceWidth = optionalDoubleAttribute("constraintRefWidth", element);
    const std::optional<double> referenceHeight = optionalDoubleAttribute("constraintRefHeight", element);
    // A reference size needs both numbers, so a lone width is read and then ignored, though an
    // unreadable one still throws.
    if (referenceWidth && referenceHeight) {
        layout.constraints.referenceSize = Size{*referenceWidth, *referenceHeight};
    }
    // The direction comes from the tag alone, with no attribute to override it.
    layout.direction = direction(type);
    return layout;
}

StyleProperties styleProperties(const ZezezeZAElement& element) {
    StyleProperties style;
    // Earlier names win, so an element with both fill="red" and color="blue" is filled red.
    if (const std::optional<FoundAttribute> fill =
            firstPresentAttribute(element, {"fill", "background", "color"})) {
        style.fill = Paint::solid(ColorValue(*fill->value));
    }
    style.fontWeight = optionalIntAttribute("weight", element);
    if (const std::optional<std::string> stroke = textAttribute("stroke", element)) {
        style.stroke = Paint::solid(ColorValue(*stroke));
    }
    style.strokeWidth = optionalDoubleAttribute("strokeWidth", element).value_or(1);
    style.opacity = optionalDoubleAttribute("opacity", element).value_or(1);
    style.cornerRadius = optionalDoubleAttribute("radius", element).value_or(0);
    style.fontSize = optionalDoubleAttribute("size", element);
    return style;
}

// An explicit asset id wins over `src`. An image with only a `src` borrows the id of its node,
// which makeNode must therefore set first.
std::optional<AssetID> imageAssetId(const ZezezeZAElement& element, const NodeID& nodeId) {
    if (std::optional<std::string> assetId = textAttribute("assetId", element)) {
        return AssetID(std::move(*assetId));
    }
    if (textAttribute("src", element)) {
        return AssetID(nodeId.text());
    }
    return std::nullopt;
}

DesignNode makeNode(const ZezezeZAElement& element, const std::optional<NodeID>& parentId,
                    NormalizationContext& context) {
    DesignNode node;
    node.type = nodeType(element.tag);
    // A name of white space alone counts as missing. The name is needed before the id, whose
    // generated form is a slug of it.
    std::optional<std::string> name = trimmedTextAttribute("name", element);
    if (!name) {
        throw ZezezeZAError::missingRequiredAttribute(element.tag, "name");
    }
    node.name = std::move(*name);
    node.id = nodeID(element, node.type, node.name, context);
    node.parentId = parentId;
    node.authored.layout = layoutProperties(element, node.type);
    node.authored.style = styleProperties(element);
    // Text directly inside other elements, such as the line breaks between tags, is not carried
    // over.
    if (node.type == NodeType::text) {
        node.authored.text = trimmed(element.text);
    }
    if (node.type == NodeType::image) {
        node.authored.imageAssetId = imageAssetId(element, node.id);
        node.authored.imageContentMode = contentModeAttribute(element);
    }
    node.metadata.semanticRole = textAttribute("role", element);
    // The text was set above for this type, so it can be dereferenced. The check looks at the
    // markup's children, before they are converted.
    if (node.type == NodeType::text && (!element.children.empty() || node.authored.text->empty())) {
        throw ZezezeZAError::invalidTextNode(node.name);
    }
    // Checked last, so a badly written attribute of the same image is reported first.
    if (node.type == NodeType::image && !node.authored.imageAssetId) {
        throw ZezezeZAError::missingRequiredAttribute(element.tag, "assetId or src");
    }
    return node;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, which then compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

void insertImageAssetIfNeeded(const ZezezeZAElement& element, const DesignNode& node,
                              DesignDocument& document) {
    if (node.type != NodeType::image || !node.authored.imageAssetId) {
        return;
    }
    // With both attributes, the asset is stored under `assetId` while `src` decides its source.
    const std::optional<std::string> src = textAttribute("src", element);
    std::optional<AssetSource> source;
    if (!src) {
        // Without `src` the node's asset id can only have come from `assetId`, so that attribute
        // is present.
        source = AssetSource::referencedAsset(*textAttribute("assetId", element));
    } else if (startsWith(*src, "http://") || startsWith(*src, "https://")) {
        source = AssetSource::remoteURL(*src);
    } else {
        source = AssetSource::localPath(*src);
    }
    document.assets.insert(
        ImageAsset{*node.authored.imageAssetId, CanonicalText(node.name), std::move(*source)});
}

// Adds one element's node as the last child of `parentId` and answers its id.
NodeID add(const ZezezeZAElement& element, const NodeID& parentId, DesignDocument& document,
           NormalizationContext& context) {
    DesignNode node = makeNode(element, parentId, context);
    insertImageAssetIfNeeded(element, node, document);
    NodeID id = node.id; // copied first: the move below empties node.id
    // A generated id that clashes with an earlier one is refused here by the model (duplicateNodeID).
    document.addNode(std::move(node), parentId);
    return id;
}

struct PendingElement {
    // Points into the caller's markup, which normalize does not change.
    const ZezezeZAElement* element;
    NodeID parentId;
};

// Queued last child first, so elements are taken from the back in document order.
void queueChildren(const ZezezeZAElement& element, const NodeID& parentId,
                   std::vector<PendingElement>& pending) {
    // For children A, B the list ends in B, A, and A is taken next.
    for (auto child = element.children.rbegin(); child != element.children.rend(); ++child) {
        pending.push_back({&*child, parentId});
    }
}

} // namespace

DesignDocument ZezezeZANormalizer::normalize(const ZezezeZADocument& markup) const {
    const ZezezeZAElement& root = markup.root;
    // Checked before makeNode, so an unknown root tag is reported as an invalid root, not as an
    // unsupported tag.
    if (root.tag != "Page") {
        throw ZezezeZAError::invalidRoot(root.tag);
    }
    DesignDocument document = DesignDocument::empty(std::string(kSchemaVersion));
    NormalizationContext context;
    DesignNode page = makeNode(root, std::nullopt, context);
    // Copied before the page is moved away.
    const NodeID pageId = page.id;
    document.addPage(std::move(page));

    // Depth first in document order, with an explicit stack so that deep markup cannot exhaust the call
    // stack.
    std::vector<PendingElement> pending;
    queueChildren(root, pageId, pending);
    while (!pending.empty()) {
        const PendingElement next = std::move(pending.back());
        pending.pop_back();
        // The parent must be in the document before its children, and ids are numbered in this
        // order: of two nodes named "Card", the earlier gets "card".
        const NodeID id = add(*next.element, next.parentId, document, context);
        queueChildren(*next.element, id, pending);
    }
    document.validateTreeIntegrity();
    return document;
}

} // namespace zentik
