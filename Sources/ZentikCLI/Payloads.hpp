#pragma once

#include "DesignDocument/Assets.hpp"
#include "DesignDocument/Comments.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {

// The text of the tool's JSON output, printed by the handler with one line feed after it.
// - Pretty-printed as nlohmann's dump(2) (two-space indent, "key": value), keys sorted bytewise at every
//   level, arrays in order; members whose value is null are left out (absent optionals never show as null).
// - Numbers follow the tool's one rule for number texts (wholeOrShortestText): a whole double within
//   [-2^63, 2^63) is written as an integer ("10", "0" for -0.0), any other as the shortest round-trip text
//   ("20.5", "1e+300").
// - Every "/" is written "\/"; bytes that are not UTF-8 (a Latin-1 file name) become U+FFFD, so the output
//   stays valid and complete.
// Throws JsonWriteError, naming the path, for a non-finite number: the command then fails instead of
// printing an incomplete or empty result.
std::string encodeJSON(const Json& value);

// The same text on one line: no indentation and no spaces between tokens.
std::string encodeJSONLine(const Json& value);

// The output records of the list and report commands. In JSON each is an object with keys named after its
// fields; an optional field without a value is left out.

struct PagePayload {
    std::string id;
    std::string name;

    friend bool operator==(const PagePayload&, const PagePayload&) = default;
};

// A reference to a node that may no longer exist.
struct NodePayload {
    std::string id;
    std::string name;
    std::optional<std::string> type; // the node type's name; absent for a node that does not exist
    bool exists = false;

    friend bool operator==(const NodePayload&, const NodePayload&) = default;
};

struct PointPayload {
    double x = 0;
    double y = 0;

    friend bool operator==(const PointPayload&, const PointPayload&) = default;
};

struct RectPayload {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const RectPayload&, const RectPayload&) = default;
};

struct SizePayload {
    double width = 0;
    double height = 0;

    friend bool operator==(const SizePayload&, const SizePayload&) = default;
};

PointPayload pointPayload(const Point& point);
RectPayload rectPayload(const Rect& rect);
SizePayload sizePayload(const Size& size);

// The node under `id` (its name and type, exists true), or for an id without a node the name "(missing)",
// no type and exists false.
NodePayload nodePayload(const NodeID& id, const DesignDocument& document);

// The page holding the node: the node itself when it is a page, else the first page found walking up its
// parents. None when the node is missing, a parent is missing or the walk ends without a page. The walk
// takes at most as many steps as the document has nodes, so a parent cycle cannot hold it.
std::optional<PagePayload> pagePayload(const NodeID& containing, const DesignDocument& document);

Json toJSON(const PagePayload& payload);
Json toJSON(const NodePayload& payload);
Json toJSON(const PointPayload& payload);
Json toJSON(const RectPayload& payload);
Json toJSON(const SizePayload& payload);

// A comment's anchor for the comments list: its kind, the anchor in words and the pieces it carries.
struct AnchorPayload {
    std::string kind;
    std::string summary;
    std::optional<PointPayload> point;
    std::optional<RectPayload> rect;
    std::optional<std::string> nodeId;

    // A coordinate as summaries write it: a whole number within the signed 64-bit range as an integer ("10",
    // "-3", "0" for -0), anything else as the shortest text that reads back the same ("20.5", "1e+300").
    static std::string format(double value);

    friend bool operator==(const AnchorPayload&, const AnchorPayload&) = default;
};

struct ReplyPayload {
    std::string id;
    std::string body;
    std::optional<std::string> author;
    std::optional<std::string> createdAt;

    friend bool operator==(const ReplyPayload&, const ReplyPayload&) = default;
};

// One reported comment. The comment's own author is not reported.
struct CommentPayload {
    std::string id;
    std::string body;
    std::string status;
    AnchorPayload anchor;
    std::optional<NodePayload> target; // exactly when the anchor names a node, orphaned kinds included
    std::optional<PagePayload> page;   // the page holding the target node
    std::string document;              // absolute path of the project file read
    std::optional<std::string> createdAt;
    std::optional<std::string> resolvedAt;
    std::vector<ReplyPayload> replies;

    friend bool operator==(const CommentPayload&, const CommentPayload&) = default;
};

AnchorPayload anchorPayload(const CommentAnchor& anchor);
CommentPayload commentPayload(const DesignComment& comment, const DesignDocument& document,
                              const std::string& documentPath);

Json toJSON(const AnchorPayload& payload);
Json toJSON(const ReplyPayload& payload);
Json toJSON(const CommentPayload& payload);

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
