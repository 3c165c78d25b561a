/*
 * Turns one JSON object into a typed AI operation and back. Reading looks up the object's `op` in
 * a fixed table, and the matching entry's decoder reads the payload from that same object.
 * Writing, naming and target lookup instead dispatch on the type held in the payload variant, so
 * they don't consult the table. A new operation therefore needs both a table entry and handling
 * for its payload type.
 */
#include "DesignAI/AICommand.hpp"

#include <array>
#include <string_view>

namespace zentik {

namespace {

// The payload's reader as the operation table calls it, with the name it matched.
using OperationDecoder = AICommand (*)(const JsonReader& reader, std::string_view op);

// Gives payloads whose reader needs no operation name the table's common signature; the name is
// dropped here.
template <class P> AICommand decodePayload(const JsonReader& reader, std::string_view /*op*/) {
    return fromJSON<P>(reader);
}

// Passes the matched name on, because five names share this payload and the name is what tells
// `createRow` from `createColumn`.
AICommand decodeElement(const JsonReader& reader, std::string_view op) {
    return decodeCreateElementPayload(reader, op);
}

AICommand decodeLayoutUpdate(const JsonReader& reader, std::string_view op) {
    return decodeUpdateLayoutPayload(reader, op);
}

// The name views a string literal, so the view handed to a decoder stays valid after the parsed
// `op` string is gone.
struct Operation {
    std::string_view name;
    OperationDecoder decode;
};

// Every accepted operation name, aliases included, in matching order.
constexpr std::array<Operation, 21> operations{{
    {"createNode", decodePayload<CreateNodePayload>},
    {"createElement", decodeElement},
    {"createFrame", decodeElement},
    {"createText", decodeElement},
    {"createRow", decodeElement},
    {"createColumn", decodeElement},
    {"createSlidePage", decodePayload<CreateSlidePagePayload>},
    {"updateLayout", decodeLayoutUpdate},
    {"setLayout", decodeLayoutUpdate},
    {"moveNode", decodeLayoutUpdate},
    {"resizeNode", decodeLayoutUpdate},
    {"updateStyle", decodePayload<UpdateStylePayload>},
    {"updateText", decodePayload<UpdateTextPayload>},
    {"updateCommentBody", decodePayload<UpdateCommentBodyPayload>},
    {"setCommentStatus", decodePayload<SetCommentStatusPayload>},
    {"addCommentReply", decodePayload<AddCommentReplyPayload>},
    {"createComment", decodePayload<CreateCommentPayload>},
    {"deleteNode", decodePayload<DeleteNodePayload>},
    {"insertIntoLayout", decodePayload<InsertIntoLayoutPayload>},
    {"moveAfter", decodePayload<MoveAfterPayload>},
    {"reparentNode", decodePayload<ReparentNodePayload>},
}};

// One overload per payload type and no generic fallback: a variant alternative added without its
// overload stops `std::visit` from compiling.
struct PrimaryTarget {
    std::optional<NodeID> operator()(const CreateNodePayload& payload) const { return payload.parentId; }
    std::optional<NodeID> operator()(const CreateElementPayload& payload) const { return payload.parentId; }
    std::optional<NodeID> operator()(const CreateSlidePagePayload&) const { return std::nullopt; }
    std::optional<NodeID> operator()(const UpdateLayoutPayload& payload) const { return payload.targetId; }
    std::optional<NodeID> operator()(const UpdateStylePayload& payload) const { return payload.targetId; }
    std::optional<NodeID> operator()(const UpdateTextPayload& payload) const { return payload.targetId; }
    // A comment id is rewrapped as a NodeID by its text alone, so the result of the three
    // comment-id overloads need not match any node in a document.
    std::optional<NodeID> operator()(const UpdateCommentBodyPayload& payload) const {
        return NodeID(payload.commentId.rawValue());
    }
    std::optional<NodeID> operator()(const SetCommentStatusPayload& payload) const {
        return NodeID(payload.commentId.rawValue());
    }
    std::optional<NodeID> operator()(const AddCommentReplyPayload& payload) const {
        return NodeID(payload.commentId.rawValue());
    }
    std::optional<NodeID> operator()(const CreateCommentPayload& payload) const { return payload.pageId; }
    std::optional<NodeID> operator()(const DeleteNodePayload& payload) const { return payload.nodeId; }
    std::optional<NodeID> operator()(const InsertIntoLayoutPayload& payload) const { return payload.nodeId; }
    std::optional<NodeID> operator()(const MoveAfterPayload& payload) const { return payload.nodeId; }
    std::optional<NodeID> operator()(const ReparentNodePayload& payload) const { return payload.nodeId; }
};

} // namespace

// The lambda's explicit reference return type matters: a deduced one would copy the string and
// leave the caller a dangling reference. The result lives only as long as this command's payload.
const std::string& AICommand::op() const {
    return std::visit([](const auto& content) -> const std::string& { return content.op; }, payload);
}

std::optional<NodeID> AICommand::primaryTargetId() const {
    return std::visit(PrimaryTarget{}, payload);
}

// Each payload type needs its own `toJSON`. AICommand converts implicitly from any payload, so a
// missing overload could resolve back to this function and recurse.
void toJSON(JsonEncoder& json, const AICommand& command) {
    std::visit([&json](const auto& content) { toJSON(json, content); }, command.payload);
}

template <> AICommand fromJSON<AICommand>(const JsonReader& reader) {
    const JsonReader opMember = reader.required("op");
    const std::string op = opMember.string();
    for (const Operation& operation : operations) {
        if (operation.name == op) {
            return operation.decode(reader, operation.name);
        }
    }
    // Reached only when no entry matched; `fail` must not return, as no value follows it.
    opMember.fail(JsonReadErrorKind::dataCorrupted, "Unknown AI operation '" + op + "'.");
}

} // namespace zentik
