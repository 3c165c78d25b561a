#pragma once

#include "DesignDocument/CowMap.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"
#include "Platform/Text.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

// The id of a review comment. Unlike node and asset ids it is written in JSON as {"rawValue": "<text>"}.
using CommentID = Identifier<struct CommentIDTag>;

// Review workflow: open asks for work, addressed claims it is done, resolved closes the thread. Any status
// may follow any other.
enum class CommentStatus { open, addressed, resolved };

template <> struct EnumTexts<CommentStatus> {
    static constexpr std::array<std::string_view, 3> texts{"open", "addressed", "resolved"};
};

// The kinds of anchor, in the order of CommentAnchor's alternatives; the texts are the JSON "kind" values.
enum class CommentAnchorKind {
    node,
    point,
    pointOnNode,
    rect,
    rectOnNode,
    orphanedNode,
    orphanedPoint,
    orphanedRect,
};

template <> struct EnumTexts<CommentAnchorKind> {
    static constexpr std::array<std::string_view, 8> texts{
        "node", "point", "pointOnNode", "rect", "rectOnNode", "orphanedNode", "orphanedPoint", "orphanedRect",
    };
};

// Where a comment is pinned, in canvas coordinates. node, pointOnNode and rectOnNode are live: in a valid
// document their node exists. The orphaned kinds keep the id of a node that need not exist.
struct CommentAnchor {
    struct Node {
        NodeID nodeId;
        friend bool operator==(const Node&, const Node&) = default;
    };
    struct CanvasPoint {
        Point point;
        friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
    };
    struct PointOnNode {
        Point point;
        NodeID nodeId;
        friend bool operator==(const PointOnNode&, const PointOnNode&) = default;
    };
    struct CanvasRect {
        Rect rect;
        friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
    };
    struct RectOnNode {
        Rect rect;
        NodeID nodeId;
        friend bool operator==(const RectOnNode&, const RectOnNode&) = default;
    };
    struct OrphanedNode {
        NodeID nodeId;
        friend bool operator==(const OrphanedNode&, const OrphanedNode&) = default;
    };
    struct OrphanedPoint {
        Point point;
        NodeID nodeId;
        friend bool operator==(const OrphanedPoint&, const OrphanedPoint&) = default;
    };
    struct OrphanedRect {
        Rect rect;
        NodeID nodeId;
        friend bool operator==(const OrphanedRect&, const OrphanedRect&) = default;
    };

    // Alternatives in CommentAnchorKind order.
    std::variant<Node, CanvasPoint, PointOnNode, CanvasRect, RectOnNode, OrphanedNode, OrphanedPoint,
                 OrphanedRect>
        value;

    static CommentAnchor node(NodeID nodeId) { return {Node{std::move(nodeId)}}; }
    static CommentAnchor point(Point point) { return {CanvasPoint{point}}; }
    static CommentAnchor pointOnNode(Point point, NodeID nodeId) {
        return {PointOnNode{point, std::move(nodeId)}};
    }
    static CommentAnchor rect(Rect rect) { return {CanvasRect{rect}}; }
    static CommentAnchor rectOnNode(Rect rect, NodeID nodeId) {
        return {RectOnNode{rect, std::move(nodeId)}};
    }
    static CommentAnchor orphanedNode(NodeID nodeId) { return {OrphanedNode{std::move(nodeId)}}; }
    static CommentAnchor orphanedPoint(Point point, NodeID nodeId) {
        return {OrphanedPoint{point, std::move(nodeId)}};
    }
    static CommentAnchor orphanedRect(Rect rect, NodeID nodeId) {
        return {OrphanedRect{rect, std::move(nodeId)}};
    }

    CommentAnchorKind kind() const noexcept { return static_cast<CommentAnchorKind>(value.index()); }

    // The node of node, pointOnNode and rectOnNode; none for every other kind.
    std::optional<NodeID> liveNodeId() const;
    // The node of every kind that carries one, orphaned kinds included; none for point and rect.
    std::optional<NodeID> referencedNodeId() const;
    // The point of point, pointOnNode and orphanedPoint.
    std::optional<Point> exactPoint() const noexcept;
    // The rect of rect, rectOnNode and orphanedRect.
    std::optional<Rect> exactRect() const noexcept;

    friend bool operator==(const CommentAnchor&, const CommentAnchor&) = default;
};

// One answer in a comment's thread. Reply ids are compared by canonical equivalence like other identifiers.
struct CommentReply {
    CanonicalText id;
    std::string body;
    std::optional<std::string> author;
    // ISO 8601 text, kept exactly as given and never parsed.
    std::optional<std::string> createdAt;

    friend bool operator==(const CommentReply&, const CommentReply&) = default;
};

struct DesignComment {
    CommentID id;
    std::string body;
    CommentAnchor anchor;
    CommentStatus status = CommentStatus::open;
    std::optional<std::string> author;
    // Times are ISO 8601 texts, stored and compared as text.
    std::optional<std::string> createdAt;
    std::optional<std::string> resolvedAt;
    std::vector<CommentReply> replies;

    friend bool operator==(const DesignComment&, const DesignComment&) = default;
};

// The document's comments keyed by plain text. A comment is normally stored under its own id's text, but the
// store does not insist: keys read from JSON stay as written, and lookups go by key, never by the inner id.
// Copies share the table until one of them writes it.
class CommentStore {
  public:
    using Table = CowMap<CanonicalText, DesignComment>;
    using const_iterator = Table::const_iterator;

    CommentStore() = default;
    explicit CommentStore(Table commentsById) : commentsById_(std::move(commentsById)) {}

    const Table& commentsById() const noexcept { return commentsById_; }

    // The comment stored under this key text; null when none.
    const DesignComment* find(const CanonicalText& key) const { return commentsById_.find(key); }
    // The comment stored under the id's text; null when none.
    const DesignComment* operator[](const CommentID& id) const { return find(id.text()); }
    bool contains(const CanonicalText& key) const { return commentsById_.contains(key); }

    // Replacing an entry keeps the spelling of the key stored first.
    void insertOrAssign(const CanonicalText& key, DesignComment comment) {
        commentsById_.insertOrAssign(key, std::move(comment));
    }
    bool erase(const CanonicalText& key) { return commentsById_.erase(key); }
    // A private copy of the comment under this key, to change in place; null when none.
    DesignComment* mutableComment(const CanonicalText& key) { return commentsById_.mutableValue(key); }

    std::size_t size() const noexcept { return commentsById_.size(); }
    bool empty() const noexcept { return commentsById_.empty(); }
    // Entries in key order (canonical text order).
    const_iterator begin() const { return commentsById_.begin(); }
    const_iterator end() const { return commentsById_.end(); }

    // Every comment, sorted by the text of its own id (not its key); equal ids keep table order.
    std::vector<DesignComment> all() const;
    // The comments of all() that are not resolved.
    std::vector<DesignComment> open() const;

    friend bool operator==(const CommentStore&, const CommentStore&) = default;

  private:
    Table commentsById_;
};

inline Json toJSON(CommentStatus status) {
    return Json(std::string(toText(status)));
}
// Preferred over the bare-string form of other identifiers.
void toJSON(JsonEncoder& json, const CommentID& id);
void toJSON(JsonEncoder& json, const CommentAnchor& anchor);
void toJSON(JsonEncoder& json, const CommentReply& reply);
void toJSON(JsonEncoder& json, const DesignComment& comment);
void toJSON(JsonEncoder& json, const CommentStore& store);
Json toJSON(const CommentID& id);
Json toJSON(const CommentAnchor& anchor);
Json toJSON(const CommentReply& reply);
Json toJSON(const DesignComment& comment);
Json toJSON(const CommentStore& store);

template <> CommentID fromJSON<CommentID>(const JsonReader& reader);
template <> CommentStatus fromJSON<CommentStatus>(const JsonReader& reader);
template <> CommentAnchor fromJSON<CommentAnchor>(const JsonReader& reader);
template <> CommentReply fromJSON<CommentReply>(const JsonReader& reader);
template <> DesignComment fromJSON<DesignComment>(const JsonReader& reader);
template <> CommentStore fromJSON<CommentStore>(const JsonReader& reader);

} // namespace zentik
