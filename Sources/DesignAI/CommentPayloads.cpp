/*
 * Constructs, writes and reads the payloads of the four comment operations. Writing emits keys in
 * alphabetical order, while reading follows the order of the fields, so the two sequences do not
 * line up. Required members go through decode and optional ones through decodeIfPresent. Values
 * are carried as they are; ids, anchors and authors left out stay empty here.
 */
#include "DesignAI/CommentPayloads.hpp"

#include "DesignAI/PatchJSON.hpp"

#include <utility>

namespace zentik {

using patchjson::readLenientCommentId;

// No constructor here takes `op`, so a payload built in code keeps its type's operationName from
// the member initializer. Parameters share the members' names: inside the parentheses the name
// means the parameter, which is then moved from.
UpdateCommentBodyPayload::UpdateCommentBodyPayload(CommentID commentId, std::string body)
    : commentId(std::move(commentId)), body(std::move(body)) {}

SetCommentStatusPayload::SetCommentStatusPayload(CommentID commentId, CommentStatus status,
                                                 std::optional<std::string> resolvedAt)
    : commentId(std::move(commentId)), status(status), resolvedAt(std::move(resolvedAt)) {}

AddCommentReplyPayload::AddCommentReplyPayload(CommentID commentId, std::optional<std::string> replyId,
                                               std::string body, std::optional<std::string> author,
                                               std::optional<std::string> createdAt)
    : commentId(std::move(commentId)), replyId(std::move(replyId)), body(std::move(body)),
      author(std::move(author)), createdAt(std::move(createdAt)) {}

// Only the body is mandatory. An empty optional is stored as such, which keeps "not given"
// distinct from an empty text.
CreateCommentPayload::CreateCommentPayload(std::optional<CommentID> id, std::string body,
                                           std::optional<CommentAnchor> anchor,
                                           std::optional<std::string> author, std::optional<NodeID> pageId)
    : id(std::move(id)), body(std::move(body)), anchor(std::move(anchor)), author(std::move(author)),
      pageId(std::move(pageId)) {}

// Keys are written in sorted order, so a new member belongs at its alphabetical place, not at its
// place in the struct.
void toJSON(JsonEncoder& json, const UpdateCommentBodyPayload& payload) {
    json.beginObject();
    json.member("body", payload.body);
    json.member("commentId", payload.commentId);
    json.member("op", payload.op);
    json.endObject();
}

void toJSON(JsonEncoder& json, const SetCommentStatusPayload& payload) {
    json.beginObject();
    json.member("commentId", payload.commentId);
    json.member("op", payload.op);
    // Passed as an optional, so a status without a time stays distinguishable from one with an
    // empty text.
    json.member("resolvedAt", payload.resolvedAt);
    json.member("status", payload.status);
    json.endObject();
}

void toJSON(JsonEncoder& json, const AddCommentReplyPayload& payload) {
    json.beginObject();
    json.member("author", payload.author);
    json.member("body", payload.body);
    json.member("commentId", payload.commentId);
    json.member("createdAt", payload.createdAt);
    json.member("op", payload.op);
    json.member("replyId", payload.replyId);
    json.endObject();
}

void toJSON(JsonEncoder& json, const CreateCommentPayload& payload) {
    json.beginObject();
    json.member("anchor", payload.anchor);
    json.member("author", payload.author);
    json.member("body", payload.body);
    json.member("id", payload.id);
    json.member("op", payload.op);
    json.member("pageId", payload.pageId);
    json.endObject();
}

// Members are read in field order, so the first failing member decides the error.

template <> UpdateCommentBodyPayload fromJSON<UpdateCommentBodyPayload>(const JsonReader& reader) {
    UpdateCommentBodyPayload payload;
    // Replaces the default operationName with the object's own text; as this is decode and not
    // decodeIfPresent, the default is no fallback.
    payload.op = reader.decode<std::string>("op");
    // Takes both {"rawValue": "c1"} and the plain string "c1"; writing produces the object form.
    payload.commentId = readLenientCommentId(reader, "commentId");
    payload.body = reader.decode<std::string>("body");
    return payload;
}

template <> SetCommentStatusPayload fromJSON<SetCommentStatusPayload>(const JsonReader& reader) {
    SetCommentStatusPayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.commentId = readLenientCommentId(reader, "commentId");
    // Required, although the field has a default: a patch that leaves out the status does not
    // silently reopen the comment.
    payload.status = reader.decode<CommentStatus>("status");
    payload.resolvedAt = reader.decodeIfPresent<std::string>("resolvedAt");
    return payload;
}

template <> AddCommentReplyPayload fromJSON<AddCommentReplyPayload>(const JsonReader& reader) {
    AddCommentReplyPayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.commentId = readLenientCommentId(reader, "commentId");
    // Read before the body, so when both are malformed the error is about replyId.
    payload.replyId = reader.decodeIfPresent<std::string>("replyId");
    payload.body = reader.decode<std::string>("body");
    payload.author = reader.decodeIfPresent<std::string>("author");
    payload.createdAt = reader.decodeIfPresent<std::string>("createdAt");
    return payload;
}

template <> CreateCommentPayload fromJSON<CreateCommentPayload>(const JsonReader& reader) {
    CreateCommentPayload payload;
    payload.op = reader.decode<std::string>("op");
    // Uses the strict CommentID reader, unlike the `commentId` of the other payloads: a plain
    // string "c1" fails here, while an absent id is left for later.
    payload.id = reader.decodeIfPresent<CommentID>("id");
    payload.body = reader.decode<std::string>("body");
    payload.anchor = reader.decodeIfPresent<CommentAnchor>("anchor");
    payload.author = reader.decodeIfPresent<std::string>("author");
    payload.pageId = reader.decodeIfPresent<NodeID>("pageId");
    return payload;
}

} // namespace zentik
