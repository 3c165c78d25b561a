/*
 * Turns review comments into plain payload values and those payloads into JSON. commentPayload is
 * the entry point: it takes the anchor through anchorPayload, looks up the anchored node and its
 * page in the document, and appends the replies in stored order. The toJSON overloads then work
 * from the payload alone, so everything a report needs from the document has to be in the payload
 * by that time.
 */
#include "ZentikCLI/CommentPayloads.hpp"

#include "DesignDocument/CommentAnchorText.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/NumberText.hpp"

namespace zentik::cli {

namespace {

ReplyPayload replyPayload(const CommentReply& reply) {
    return {reply.id.raw(), reply.body, reply.author, reply.createdAt};
}

// An absent value leaves the key out instead of writing null; a value that is present but empty is
// still written as "".
void setIfPresent(Json& json, const char* key, const std::optional<std::string>& value) {
    if (value) {
        json[key] = *value;
    }
}

} // namespace

std::string AnchorPayload::format(double value) {
    return wholeOrShortestText(value);
}

// Point, rectangle and node id are asked for independently, so the kind of anchor decides which of
// them are filled and none is derived from another.
AnchorPayload anchorPayload(const CommentAnchor& anchor) {
    AnchorPayload payload;
    payload.kind = std::string(toText(anchor.kind()));
    payload.summary = anchorText(anchor);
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
    // Target and page can differ for the same id. If the anchor names "n1" and the document no
    // longer has it, target is still set, with exists false, while page stays empty because there
    // is no node to climb from.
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
    // Created as an array up front so that a comment without replies reports "replies" as [] and
    // readers can loop over it unconditionally.
    Json replies = Json::array();
    for (const ReplyPayload& reply : payload.replies) {
        replies.push_back(toJSON(reply));
    }
    // These keys are present for every comment; the ones set further down depend on the comment.
    // The local replies array is moved from here and must not be read afterwards.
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

} // namespace zentik::cli
