#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Json.hpp"
#include "ZentikCLI/DocumentPayloads.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {

// A node that shows an image asset, with the page it lies on.
struct AssetUsagePayload {
    NodePayload node;
    std::optional<PagePayload> page;

    friend bool operator==(const AssetUsagePayload&, const AssetUsagePayload&) = default;
};

// One image asset for the assets list.
struct AssetPayload {
    std::string id;
    std::string name;
    std::string source; // "embeddedData", or the source kind, ":" and the stored text
    std::optional<std::string> mimeType;
    std::optional<SizePayload> pixelSize;
    std::vector<AssetUsagePayload> usedBy; // in natural order of node id
    std::string document;                  // absolute path of the project file read

    friend bool operator==(const AssetPayload&, const AssetPayload&) = default;
};

// The nodes of every type that name each asset id as their image asset, each list in natural order of node
// id (case ignored, digit runs by value, ties broken by bytes). Built once for a whole list.
using AssetUsers = std::map<AssetID, std::vector<NodeID>>;
AssetUsers assetUsers(const DesignDocument& document);

// The payload of one asset. `users` comes from assetUsers of the same document.
AssetPayload assetPayload(const ImageAsset& asset, const DesignDocument& document, const AssetUsers& users,
                          const std::string& documentPath);

// "embeddedData", "referencedAsset:<text>", "localPath:<path>" or "remoteURL:<text>".
std::string assetSourceText(const AssetSource& source);

Json toJSON(const AssetUsagePayload& payload);
Json toJSON(const AssetPayload& payload);

} // namespace zentik::cli
