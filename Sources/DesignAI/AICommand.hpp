#pragma once

#include "DesignAI/CommentPayloads.hpp"
#include "DesignAI/CreateElementPayload.hpp"
#include "DesignAI/NodePayloads.hpp"
#include "DesignAI/UpdatePayloads.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace zentik {

struct AICommand;

// The payload of each operation case, in case order.
using AICommandPayload =
    std::variant<CreateNodePayload, CreateElementPayload, CreateSlidePagePayload, UpdateLayoutPayload,
                 UpdateStylePayload, UpdateTextPayload, UpdateCommentBodyPayload, SetCommentStatusPayload,
                 AddCommentReplyPayload, CreateCommentPayload, DeleteNodePayload, InsertIntoLayoutPayload,
                 MoveAfterPayload, ReparentNodePayload>;

template <class P>
concept AICommandPayloadType =
    !std::same_as<std::remove_cvref_t<P>, AICommand> && std::constructible_from<AICommandPayload, P&&>;

// One operation of an AI patch: exactly one payload, whose type is the operation's case. The operation name
// as written (an alias included) is the payload's `op`.
struct AICommand {
    using Payload = AICommandPayload;

    Payload payload;

    // An operation is made from any payload.
    template <AICommandPayloadType P>
    AICommand(P&& payload) : payload(std::forward<P>(payload)) {} // NOLINT: every payload is an operation

    // The operation name as written.
    const std::string& op() const;
    // The node (or, for comment operations, the comment id's text) the operation is mainly about: the parent
    // for creations, none for a slide page, the page of a new comment when it names one.
    std::optional<NodeID> primaryTargetId() const;

    friend bool operator==(const AICommand&, const AICommand&) = default;
};

// One flat object: the payload's members, `op` among them.
void toJSON(JsonEncoder& json, const AICommand& command);
// Recognises `op` (exact, case-sensitive) and reads the payload from the same object. An unknown name fails
// as dataCorrupted at `op` with "Unknown AI operation '<op>'.".
template <> AICommand fromJSON<AICommand>(const JsonReader& reader);

} // namespace zentik
