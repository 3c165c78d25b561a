/*
 * Tells what a comment anchor refers to, lists stored comments in id order and converts comments
 * to and from JSON. The anchor queries look at which members the current variant alternative has,
 * and the anchor encoder writes what those queries return. Reading works the other way round: the
 * kind is read first and selects the members to decode. The variant and the kind enum must
 * therefore stay in the same order.
 */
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
// The size check catches an alternative or a kind text added on one side only. The two checks
// below pin single positions, so a swap between other alternatives still compiles and the order
// has to be kept by hand.
static_assert(std::variant_size_v<AnchorValue> == EnumTexts<CommentAnchorKind>::texts.size());
static_assert(
    std::is_same_v<
        std::variant_alternative_t<static_cast<std::size_t>(CommentAnchorKind::pointOnNode), AnchorValue>,
        CommentAnchor::PointOnNode>);
static_assert(
    std::is_same_v<
        std::variant_alternative_t<static_cast<std::size_t>(CommentAnchorKind::orphanedRect), AnchorValue>,
        CommentAnchor::OrphanedRect>);

// The live kinds are listed by name, so a kind added later counts as not live until it is added
// here. Anchors on the bare canvas are not live either, since they refer to no node.
bool isLive(CommentAnchorKind kind) noexcept {
    return kind == CommentAnchorKind::node || kind == CommentAnchorKind::pointOnNode ||
           kind == CommentAnchorKind::rectOnNode;
}

} // namespace

std::optional<NodeID> CommentAnchor::liveNodeId() const {
    // The kind is tested first because the other query answers for orphaned anchors too: for an
    // orphaned node a, it gives a while this one gives none.
    return isLive(kind()) ? referencedNodeId() : std::nullopt;
}

std::optional<NodeID> CommentAnchor::referencedNodeId() const {
    return std::visit(
        [](const auto& anchor) -> std::optional<NodeID> {
            // Decided at compile time for each alternative, so a new one with a `nodeId` member is
            // picked up without a change here. Renaming that member in one alternative would not
            // fail to compile; the anchor would just report no node.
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
            // Nothing is derived from other geometry: an anchor that holds only a rect gives none,
            // not its corner or centre.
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
    // Pointers are sorted instead of comments, so each comment is copied once, into the result.
    // They stay valid because the map is not changed meanwhile.
    std::vector<const DesignComment*> sorted;
    sorted.reserve(size());
    for (const auto& entry : commentsById_) {
        sorted.push_back(&entry.second);
    }
    // Ids are ordered as text, not as numbers, so "c10" comes before "c2". Comments with equal ids
    // keep the order the map gives them.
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
    // Only the resolved status is removed, so a comment with any other status counts as open. The
    // remaining comments keep the id order.
    std::erase_if(result,
                  [](const DesignComment& comment) { return comment.status == CommentStatus::resolved; });
    return result;
}

void toJSON(JsonEncoder& json, const CommentID& id) {
    // A comment id is an object, such as {"rawValue":"c1"}, whereas a reply's id is written
    // directly as its member's value.
    json.beginObject();
    json.member("rawValue", id.rawValue());
    json.endObject();
}

// Every kind writes exactly the parts it carries, so the payload follows from the computed values.
void toJSON(JsonEncoder& json, const CommentAnchor& anchor) {
    json.beginObject();
    json.member("kind", anchor.kind());
    // Uses the referenced id, not the live one, so an orphaned anchor keeps the id of its lost
    // node. The reader requires that id for orphaned kinds.
    json.member("nodeId", anchor.referencedNodeId());
    json.member("point", anchor.exactPoint());
    json.member("rect", anchor.exactRect());
    json.endObject();
}

void toJSON(JsonEncoder& json, const CommentReply& reply) {
    json.beginObject();
    json.member("author", reply.author);
    json.member("body", reply.body);
    json.member("createdAt", reply.createdAt);
    json.member("id", reply.id);
    json.endObject();
}

void toJSON(JsonEncoder& json, const DesignComment& comment) {
    json.beginObject();
    json.member("anchor", comment.anchor);
    json.member("author", comment.author);
    json.member("body", comment.body);
    json.member("createdAt", comment.createdAt);
    json.member("id", comment.id);
    // An empty list is left out, and the reader takes a missing member as no replies, so such a
    // comment reads back the same.
    if (!comment.replies.empty()) {
        json.member("replies", comment.replies);
    }
    json.member("resolvedAt", comment.resolvedAt);
    json.member("status", comment.status);
    json.endObject();
}

void toJSON(JsonEncoder& json, const CommentStore& store) {
    json.beginObject();
    json.key("commentsById");
    encodeKeyedObject(json, store.commentsById());
    json.endObject();
}

Json toJSON(const CommentID& id) {
    return jsonTree(id);
}

Json toJSON(const CommentAnchor& anchor) {
    return jsonTree(anchor);
}

Json toJSON(const CommentReply& reply) {
    return jsonTree(reply);
}

Json toJSON(const DesignComment& comment) {
    return jsonTree(comment);
}

Json toJSON(const CommentStore& store) {
    return jsonTree(store);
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
        // Decoded in separate statements because C++ does not fix the order in which call
        // arguments are evaluated. Folding both reads into the call below could change which
        // missing member is reported.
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
    // Each case above returns, so this is reached only by a kind value outside them. The call must
    // not return, as there is no anchor to give back.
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
    // A missing status is read as open; id, body and anchor have no such fallback and must be
    // present.
    comment.status = reader.decodeIfPresent<CommentStatus>("status").value_or(CommentStatus::open);
    comment.author = reader.decodeIfPresent<std::string>("author");
    comment.createdAt = reader.decodeIfPresent<std::string>("createdAt");
    // Taken as it stands and not compared with the status, so an open comment that carries a
    // resolution time keeps it.
    comment.resolvedAt = reader.decodeIfPresent<std::string>("resolvedAt");
    if (auto replies = reader.optional("replies")) {
        comment.replies = replies->decodeArray<CommentReply>();
    }
    return comment;
}

// Two member names that are canonically equivalent would collapse into one entry and silently drop a
// comment, so they fail the read instead.
template <> CommentStore fromJSON<CommentStore>(const JsonReader& reader) {
    // The member name becomes the key, while the comment's own id is decoded from its body; the
    // two are not compared here.
    return CommentStore(readKeyedObject<CanonicalText, DesignComment>(
        reader.required("commentsById"),
        [](const JsonReader& member) { return member.decode<DesignComment>(); }));
}

} // namespace zentik
