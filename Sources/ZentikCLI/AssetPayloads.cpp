/*
 * Gathers what the assets list shows about an image asset and turns it into JSON. assetUsers walks
 * the document's nodes once and groups node ids by asset; assetPayload then looks an asset up in
 * that map instead of walking the nodes again. The toJSON functions work on finished payloads and
 * need no document.
 */
#include "ZentikCLI/AssetPayloads.hpp"

#include "Platform/NaturalSort.hpp"

#include <utility>
#include <variant>

namespace zentik::cli {

namespace {

// Visitor for the source variant, with one overload for each kind. Embedded data gives only its
// kind, so the image bytes stay out of the list.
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

AssetUsers assetUsers(const DesignDocument& document) {
    AssetUsers users;
    for (const auto& entry : document.nodesById) {
        // Nodes without an image asset add nothing, so an asset that no node names has no key in
        // the map.
        if (const std::optional<AssetID>& assetId = entry.value->authored.imageAssetId) {
            users[*assetId].push_back(entry.key);
        }
    }
    for (auto& entry : users) {
        // The list is moved out, sorted and assigned back under the same key.
        entry.second =
            naturallySorted(std::move(entry.second), [](const NodeID& id) { return id.rawValue(); });
    }
    return users;
}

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
    // find leaves the const map alone, and a missing key simply means an empty usedBy.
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
    // An absent page, MIME type or pixel size leaves its key out instead of writing null.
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
    if (payload.mimeType) {
        json["mimeType"] = *payload.mimeType;
    }
    if (payload.pixelSize) {
        json["pixelSize"] = toJSON(*payload.pixelSize);
    }
    return json;
}

} // namespace zentik::cli
