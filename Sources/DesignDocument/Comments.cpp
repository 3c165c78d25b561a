#include "DesignDocument/Comments.hpp"

#include "DesignDocument/KeyedObjectJSON.hpp"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>

namespace zentik {

namespace {

// kind() relies on the alternatives standing in CommentAnchorKind order.
using AnchorValue = decltype(CommentAnchor::value);
static_assert(std::variant_size_v<AnchorValue> == EnumTexts<CommentAnchorKind>::texts.size());
static_assert(
    std::is_same_v<
        std::variant_alternative_t<static_cast<std::size_t>(CommentAnchorKind::pointOnNode), AnchorValue>,
        CommentAnchor::PointOnNode>);
static_assert(
    std::is_same_v<
        std::variant_alternative_t<static_cast<std::size_t>(CommentAnchorKind::orphanedRect), AnchorValue>,
        CommentAnchor::OrphanedRect>);

bool isLive(CommentAnchorKind kind) noexcept {
    return kind == CommentAnchorKind::node || kind == CommentAnchorKind::pointOnNode ||
           kind == CommentAnchorKind::rectOnNode;
}

} // namespace

std::optional<NodeID> CommentAnchor::liveNodeId() const {
    return isLive(kind()) ? referencedNodeId() : std::nullopt;
}

std::optional<NodeID> CommentAnchor::referencedNodeId() const {
    return std::visit(
        [](const auto& anchor) -> std::optional<NodeID> {
            if constexpr (requires { anchor.nodeId; }) {
                return anchor.nodeId;
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::optional<Point> CommentAnchor::exactPoint() const noexcept {
    return std::visit(
        [](const auto& anchor) -> std::optional<Point> {
            if constexpr (requires { anchor.point; }) {
                return anchor.point;
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::optional<Rect> CommentAnchor::exactRect() const noexcept {
    return std::visit(
        [](const auto& anchor) -> std::optional<Rect> {
            if constexpr (requires { anchor.rect; }) {
                return anchor.rect;
            } else {
                return std::nullopt;
            }
        },
        value);
}

std::vector<DesignComment> CommentStore::all() const {
    std::vector<const DesignComment*> sorted;
    sorted.reserve(size());
    for (const auto& entry : commentsById_) {
        sorted.push_back(&entry.second);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const DesignComment* lhs, const DesignComment* rhs) {
        return lhs->id.text() < rhs->id.text();
    });
    std::vector<DesignComment> result;
    result.reserve(sorted.size());
    for (const DesignComment* comment : sorted) {
        result.push_back(*comment);
    }
    return result;
}

std::vector<DesignComment> CommentStore::open() const {
    std::vector<DesignComment> result = all();
    std::erase_if(result,
                  [](const DesignComment& comment) { return comment.status == CommentStatus::resolved; });
    return result;
}

Json toJSON(const CommentID& id) {
    Json json = Json::object();
    json["rawValue"] = id.rawValue();
    return json;
}

// Every kind writes exactly the parts it carries, so the payload follows from the computed values.
Json toJSON(const CommentAnchor& anchor) {
    Json json = Json::object();
    json["kind"] = std::string(toText(anchor.kind()));
    if (auto point = anchor.exactPoint()) {
        json["point"] = toJSON(*point);
    }
    if (auto rect = anchor.exactRect()) {
        json["rect"] = toJSON(*rect);
    }
    if (auto nodeId = anchor.referencedNodeId()) {
        json["nodeId"] = toJSON(*nodeId);
    }
    return json;
}

Json toJSON(const CommentReply& reply) {
    Json json = Json::object();
    json["id"] = reply.id.raw();
    json["body"] = reply.body;
    if (reply.author) {
        json["author"] = *reply.author;
    }
    if (reply.createdAt) {
        json["createdAt"] = *reply.createdAt;
    }
    return json;
}

Json toJSON(const DesignComment& comment) {
    Json json = Json::object();
    json["id"] = toJSON(comment.id);
    json["body"] = comment.body;
    json["anchor"] = toJSON(comment.anchor);
    json["status"] = toJSON(comment.status);
    if (comment.author) {
        json["author"] = *comment.author;
    }
    if (comment.createdAt) {
        json["createdAt"] = *comment.createdAt;
    }
    if (comment.resolvedAt) {
        json["resolvedAt"] = *comment.resolvedAt;
    }
    if (!comment.replies.empty()) {
        Json replies = Json::array();
        for (const CommentReply& reply : comment.replies) {
            replies.push_back(toJSON(reply));
        }
        json["replies"] = std::move(replies);
    }
    return json;
}

Json toJSON(const CommentStore& store) {
    Json table = Json::object();
    for (const auto& [key, comment] : store) {
        table[key.raw()] = toJSON(comment);
    }
    Json json = Json::object();
    json["commentsById"] = std::move(table);
    return json;
}

template <> CommentID fromJSON<CommentID>(const JsonReader& reader) {
    return CommentID(reader.decode<std::string>("rawValue"));
}

template <> CommentStatus fromJSON<CommentStatus>(const JsonReader& reader) {
    return reader.enumeration<CommentStatus>();
}

// Members are read in the order they are written, so a kind missing both names its point or rect first.
template <> CommentAnchor fromJSON<CommentAnchor>(const JsonReader& reader) {
    const auto kind = reader.required("kind").enumeration<CommentAnchorKind>();
    switch (kind) {
    case CommentAnchorKind::node:
        return CommentAnchor::node(reader.decode<NodeID>("nodeId"));
    case CommentAnchorKind::orphanedNode:
        return CommentAnchor::orphanedNode(reader.decode<NodeID>("nodeId"));
    case CommentAnchorKind::point:
        return CommentAnchor::point(reader.decode<Point>("point"));
    case CommentAnchorKind::rect:
        return CommentAnchor::rect(reader.decode<Rect>("rect"));
    case CommentAnchorKind::pointOnNode:
    case CommentAnchorKind::orphanedPoint: {
        const Point point = reader.decode<Point>("point");
        NodeID nodeId = reader.decode<NodeID>("nodeId");
        return kind == CommentAnchorKind::pointOnNode
                   ? CommentAnchor::pointOnNode(point, std::move(nodeId))
                   : CommentAnchor::orphanedPoint(point, std::move(nodeId));
    }
    case CommentAnchorKind::rectOnNode:
    case CommentAnchorKind::orphanedRect: {
        const Rect rect = reader.decode<Rect>("rect");
        NodeID nodeId = reader.decode<NodeID>("nodeId");
        return kind == CommentAnchorKind::rectOnNode ? CommentAnchor::rectOnNode(rect, std::move(nodeId))
                                                     : CommentAnchor::orphanedRect(rect, std::move(nodeId));
    }
    }
    reader.fail(JsonReadErrorKind::dataCorrupted, "Unknown comment anchor kind");
}

template <> CommentReply fromJSON<CommentReply>(const JsonReader& reader) {
    CommentReply reply;
    reply.id = reader.decode<std::string>("id");
    reply.body = reader.decode<std::string>("body");
    reply.author = reader.decodeIfPresent<std::string>("author");
    reply.createdAt = reader.decodeIfPresent<std::string>("createdAt");
    return reply;
}

template <> DesignComment fromJSON<DesignComment>(const JsonReader& reader) {
    DesignComment comment;
    comment.id = reader.decode<CommentID>("id");
    comment.body = reader.decode<std::string>("body");
    comment.anchor = reader.decode<CommentAnchor>("anchor");
    comment.status = reader.decodeIfPresent<CommentStatus>("status").value_or(CommentStatus::open);
    comment.author = reader.decodeIfPresent<std::string>("author");
    comment.createdAt = reader.decodeIfPresent<std::string>("createdAt");
    comment.resolvedAt = reader.decodeIfPresent<std::string>("resolvedAt");
    if (auto replies = reader.optional("replies")) {
        comment.replies = replies->decodeArray<CommentReply>();
    }
    return comment;
}

// Two member names that are canonically equivalent would collapse into one entry and silently drop a
// comment, so they fail the read instead.
template <> CommentStore fromJSON<CommentStore>(const JsonReader& reader) {
    return CommentStore(readKeyedObject<CanonicalText, DesignComment>(
        reader.required("commentsById"),
        [](const JsonReader& member) { return member.decode<DesignComment>(); }));
}

} // namespace zentik
