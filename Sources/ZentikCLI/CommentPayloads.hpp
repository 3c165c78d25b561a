#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "Platform/Json.hpp"
#include "ZentikCLI/DocumentPayloads.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zentik::cli {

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

} // namespace zentik::cli
