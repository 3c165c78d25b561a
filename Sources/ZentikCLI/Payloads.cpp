/*
 * Builds the JSON that commands print about comments and assets. Document objects are first copied
 * into plain payload structs, with ids and enums as text and node ids resolved to names and pages;
 * the toJSON overloads then turn payloads into JSON, nested ones through their own overload.
 * Optional fields are left out when empty, while lists are written even when they have no items.
 * For assets, assetUsers has to run first, since assetPayload reads its map instead of scanning
 * the nodes again for each asset.
 */
#include "ZentikCLI/Payloads.hpp"

#include "DesignDocument/CommentAnchorText.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/NaturalSort.hpp"
#include "Platform/NumberText.hpp"

#include <cstddef>
#include <utility>
#include <variant>

namespace zentik::cli {

namespace {

constexpr const char* missingNodeName = "(missing)";

// Both public encoders come through here, so indented and single-line output share the same rules
// for slashes, numbers, nulls and invalid UTF-8.
std::string encodeCommandLineJSON(const Json& value, bool pretty) {
    return writeJSON(value, JsonWriteOptions{.pretty = pretty,
                                             .escapeSlashes = true,
                                             .shortestNumbers = true,
                                             .omitNullMembers = true,
                                             .replaceInvalidUTF8 = true});
}

ReplyPayload replyPayload(const CommentReply& reply) {
    return {reply.id.raw(), reply.body, reply.author, reply.createdAt};
}

// Leaves the key out when there is no value, so a reader tests for the key's presence. An empty
// string is still a value and is written.
void setIfPresent(Json& json, const char* key, const std::optional<std::string>& value) {
    if (value) {
        json[key] = *value;
    }
}

// Visitor for std::visit, which needs a call operator that accepts each alternative of the source;
// an alternative none of them accepts stops the build. A reference whose raw text is "logo"
// becomes "referencedAsset:logo", while embedded data gives only its kind, never its bytes.
struct SourceText {
    std::string operator()(const AssetSource::EmbeddedData& /*data*/) const { return "embeddedData"; }
    std::string operator()(const AssetSource::ReferencedAsset& reference) const {
        return "referencedAsset:" + reference.reference.raw();
    }
    std::string operator()(const AssetSource::LocalPath& path) const {
        return "localPath:" + path.path.raw();
    }
    std::string operator()(const AssetSource::RemoteURL& url) const { return "remoteURL:" + url.url.raw(); }
};

} // namespace

std::string encodeJSON(const Json& value) {
    return encodeCommandLineJSON(value, true);
}

std::string encodeJSONLine(const Json& value) {
    return encodeCommandLineJSON(value, false);
}

PointPayload pointPayload(const Point& point) {
    return {point.x, point.y};
}

RectPayload rectPayload(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

SizePayload sizePayload(const Size& size) {
    return {size.width, size.height};
}

// A node id that the document no longer holds still gives a payload: the id, the name "(missing)",
// no type, and exists = false. Callers can thus report a dangling reference without failing.
NodePayload nodePayload(const NodeID& id, const DesignDocument& document) {
    if (const DesignNode* node = document.find(id)) {
        return {id.rawValue(), node->name, std::string(toText(node->type)), true};
    }
    return {id.rawValue(), missingNodeName, std::nullopt, false};
}

// Climbs from the node through its parents to the nearest page; a node that is itself a page is
// its own answer. A chain that ends at a node without a parent, or at a parent id the document
// doesn't hold, gives none.
std::optional<PagePayload> pagePayload(const NodeID& containing, const DesignDocument& document) {
    const DesignNode* node = document.find(containing);
    // Documents read through the codec have acyclic parent chains; the bound guards every other caller.
    for (std::size_t steps = 0; node != nullptr && steps <= document.nodesById.size(); ++steps) {
        if (node->type == NodeType::page) {
            return PagePayload{node->id.rawValue(), node->name};
        }
        if (!node->parentId) {
            return std::nullopt;
        }
        node = document.find(*node->parentId);
    }
    return std::nullopt;
}

Json toJSON(const PagePayload& payload) {
    return Json{{"id", payload.id}, {"name", payload.name}};
}

Json toJSON(const NodePayload& payload) {
    Json json{{"id", payload.id}, {"name", payload.name}, {"exists", payload.exists}};
    // The type is known only for a node that was found, so "exists": false comes without a "type"
    // key.
    if (payload.type) {
        json["type"] = *payload.type;
    }
    return json;
}

Json toJSON(const PointPayload& payload) {
    return Json{{"x", payload.x}, {"y", payload.y}};
}

Json toJSON(const RectPayload& payload) {
    return Json{{"x", payload.x}, {"y", payload.y}, {"width", payload.width}, {"height", payload.height}};
}

Json toJSON(const SizePayload& payload) {
    return Json{{"width", payload.width}, {"height", payload.height}};
}

std::string AnchorPayload::format(double value) {
    return wholeOrShortestText(value);
}

AnchorPayload anchorPayload(const CommentAnchor& anchor) {
    AnchorPayload payload;
    payload.kind = std::string(toText(anchor.kind()));
    payload.summary = anchorText(anchor);
    // The three parts are asked for independently, so the payload carries whichever of them the
    // anchor has; kind and summary are set in every case.
    if (const std::optional<Point> point = anchor.exactPoint()) {
        payload.point = pointPayload(*point);
    }
    if (const std::optional<Rect> rect = anchor.exactRect()) {
        payload.rect = rectPayload(*rect);
    }
    if (const std::optional<NodeID> nodeId = anchor.referencedNodeId()) {
        payload.nodeId = nodeId->rawValue();
    }
    return payload;
}

CommentPayload commentPayload(const DesignComment& comment, const DesignDocument& document,
                              const std::string& documentPath) {
    CommentPayload payload;
    payload.id = comment.id.rawValue();
    payload.body = comment.body;
    payload.status = std::string(toText(comment.status));
    payload.anchor = anchorPayload(comment.anchor);
    // Target and page are filled only for an anchor that refers to a node. If that node is gone,
    // the target is still set with exists = false, but the page stays empty because the climb has
    // nowhere to start.
    if (const std::optional<NodeID> nodeId = comment.anchor.referencedNodeId()) {
        payload.target = nodePayload(*nodeId, document);
        payload.page = pagePayload(*nodeId, document);
    }
    payload.document = documentPath;
    payload.createdAt = comment.createdAt;
    payload.resolvedAt = comment.resolvedAt;
    for (const CommentReply& reply : comment.replies) {
        payload.replies.push_back(replyPayload(reply));
    }
    return payload;
}

Json toJSON(const AnchorPayload& payload) {
    Json json{{"kind", payload.kind}, {"summary", payload.summary}};
    if (payload.point) {
        json["point"] = toJSON(*payload.point);
    }
    if (payload.rect) {
        json["rect"] = toJSON(*payload.rect);
    }
    setIfPresent(json, "nodeId", payload.nodeId);
    return json;
}

Json toJSON(const ReplyPayload& payload) {
    Json json{{"id", payload.id}, {"body", payload.body}};
    setIfPresent(json, "author", payload.author);
    setIfPresent(json, "createdAt", payload.createdAt);
    return json;
}

Json toJSON(const CommentPayload& payload) {
    // Starts as an array, not null, so a comment without replies prints "replies": [] and the key
    // isn't dropped with the null members.
    Json replies = Json::array();
    for (const ReplyPayload& reply : payload.replies) {
        replies.push_back(toJSON(reply));
    }
    Json json{{"id", payload.id},
              {"body", payload.body},
              {"status", payload.status},
              {"anchor", toJSON(payload.anchor)},
              {"document", payload.document},
              {"replies", std::move(replies)}};
    if (payload.target) {
        json["target"] = toJSON(*payload.target);
    }
    if (payload.page) {
        json["page"] = toJSON(*payload.page);
    }
    setIfPresent(json, "createdAt", payload.createdAt);
    setIfPresent(json, "resolvedAt", payload.resolvedAt);
    return json;
}

// Inverts the node-to-image relation in one pass over the document. A node names at most one image
// asset, so it appears at most once in the whole result; an asset that no node uses gets no entry.
AssetUsers assetUsers(const DesignDocument& document) {
    AssetUsers users;
    for (const auto& entry : document.nodesById) {
        if (const std::optional<AssetID>& assetId = entry.value->authored.imageAssetId) {
            users[*assetId].push_back(entry.key);
        }
    }
    for (auto& entry : users) {
        // Ids were collected in the node map's iteration order; sorting by raw id makes the usage
        // list independent of it. The moved-from list is refilled by the assignment at once.
        entry.second =
            naturallySorted(std::move(entry.second), [](const NodeID& id) { return id.rawValue(); });
    }
    return users;
}

// Expects users to have been built by assetUsers from this same document, because each id in it is
// looked up here again for its name and page.
AssetPayload assetPayload(const ImageAsset& asset, const DesignDocument& document, const AssetUsers& users,
                          const std::string& documentPath) {
    AssetPayload payload;
    payload.id = asset.id.rawValue();
    payload.name = asset.name.raw();
    payload.source = assetSourceText(asset.source);
    if (asset.mimeType) {
        payload.mimeType = asset.mimeType->raw();
    }
    if (asset.pixelSize) {
        payload.pixelSize = sizePayload(*asset.pixelSize);
    }
    // An asset without an entry is simply unused: usedBy stays empty and is later printed as an
    // empty array.
    if (const auto found = users.find(asset.id); found != users.end()) {
        for (const NodeID& nodeId : found->second) {
            payload.usedBy.push_back({nodePayload(nodeId, document), pagePayload(nodeId, document)});
        }
    }
    payload.document = documentPath;
    return payload;
}

std::string assetSourceText(const AssetSource& source) {
    return std::visit(SourceText{}, source.value());
}

Json toJSON(const AssetUsagePayload& payload) {
    Json json{{"node", toJSON(payload.node)}};
    // A node outside any page is still listed as a user, only without the "page" key.
    if (payload.page) {
        json["page"] = toJSON(*payload.page);
    }
    return json;
}

Json toJSON(const AssetPayload& payload) {
    Json usedBy = Json::array();
    for (const AssetUsagePayload& usage : payload.usedBy) {
        usedBy.push_back(toJSON(usage));
    }
    Json json{{"id", payload.id},
              {"name", payload.name},
              {"source", payload.source},
              {"usedBy", std::move(usedBy)},
              {"document", payload.document}};
    // The MIME type and pixel size may be unknown for an asset; their keys are then left out, so
    // no placeholder stands for a missing value.
    if (payload.mimeType) {
        json["mimeType"] = *payload.mimeType;
    }
    if (payload.pixelSize) {
        json["pixelSize"] = toJSON(*payload.pixelSize);
    }
    return json;
}

} // namespace zentik::cli
