#pragma once

#include "DesignDocument/Comments.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Payloads of the comment operations. Comment ids are written as {"rawValue": …}; the `commentId` of the
// first three is also read from a plain string, the `id` of a new comment only from the object.

struct UpdateCommentBodyPayload {
    static constexpr std::string_view operationName = "updateCommentBody";

    std::string op{operationName};
    CommentID commentId;
    std::string body;

    UpdateCommentBodyPayload() = default;
    UpdateCommentBodyPayload(CommentID commentId, std::string body);

    friend bool operator==(const UpdateCommentBodyPayload&, const UpdateCommentBodyPayload&) = default;
};

struct SetCommentStatusPayload {
    static constexpr std::string_view operationName = "setCommentStatus";

    std::string op{operationName};
    CommentID commentId;
    CommentStatus status = CommentStatus::open;
    std::optional<std::string> resolvedAt; // passed on unchanged

    SetCommentStatusPayload() = default;
    SetCommentStatusPayload(CommentID commentId, CommentStatus status, std::optional<std::string> resolvedAt);

    friend bool operator==(const SetCommentStatusPayload&, const SetCommentStatusPayload&) = default;
};

struct AddCommentReplyPayload {
    static constexpr std::string_view operationName = "addCommentReply";

    std::string op{operationName};
    CommentID commentId;
    std::optional<std::string> replyId; // a plain text; none: the processor picks a free one
    std::string body;
    std::optional<std::string> author;
    std::optional<std::string> createdAt;

    AddCommentReplyPayload() = default;
    AddCommentReplyPayload(CommentID commentId, std::optional<std::string> replyId, std::string body,
                           std::optional<std::string> author, std::optional<std::string> createdAt);

    friend bool operator==(const AddCommentReplyPayload&, const AddCommentReplyPayload&) = default;
};

// A new comment; the processor supplies the id, anchor and author left out.
struct CreateCommentPayload {
    static constexpr std::string_view operationName = "createComment";

    std::string op{operationName};
    std::optional<CommentID> id;
    std::string body;
    std::optional<CommentAnchor> anchor;
    std::optional<std::string> author;
    std::optional<NodeID> pageId; // the page of the default anchor

    CreateCommentPayload() = default;
    CreateCommentPayload(std::optional<CommentID> id, std::string body, std::optional<CommentAnchor> anchor,
                         std::optional<std::string> author, std::optional<NodeID> pageId);

    friend bool operator==(const CreateCommentPayload&, const CreateCommentPayload&) = default;
};

void toJSON(JsonEncoder& json, const UpdateCommentBodyPayload& payload);
void toJSON(JsonEncoder& json, const SetCommentStatusPayload& payload);
void toJSON(JsonEncoder& json, const AddCommentReplyPayload& payload);
void toJSON(JsonEncoder& json, const CreateCommentPayload& payload);

template <> UpdateCommentBodyPayload fromJSON<UpdateCommentBodyPayload>(const JsonReader& reader);
template <> SetCommentStatusPayload fromJSON<SetCommentStatusPayload>(const JsonReader& reader);
template <> AddCommentReplyPayload fromJSON<AddCommentReplyPayload>(const JsonReader& reader);
template <> CreateCommentPayload fromJSON<CreateCommentPayload>(const JsonReader& reader);

} // namespace zentik
