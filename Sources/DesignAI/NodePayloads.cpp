/*
 * Builds the payloads of the node operations and converts them to and from JSON. A payload made by
 * its constructor keeps the `op` set by the member's own initializer, whereas one read from JSON
 * takes `op` from the record. Writers and readers name their members separately and in different
 * orders, so a member added to a payload must be added to its constructor, its writer and its
 * reader. Values are only carried here: no range is checked and no node is looked up.
 */
#include "DesignAI/NodePayloads.hpp"

#include <utility>

namespace zentik {

// The parameters share the members' names, so `std::move(node)` moves from the parameter, not from
// the member being built. `op` is left out of the list and so stays "createNode".
CreateNodePayload::CreateNodePayload(DesignNode node, NodeID parentId, std::optional<std::int64_t> index)
    : node(std::move(node)), parentId(std::move(parentId)), index(index) {}

// `name`, `width` and `height` must be given, while the other five may be empty. The list follows
// the order of declaration, which is the order in which the members are initialised whatever is
// written here.
CreateSlidePagePayload::CreateSlidePagePayload(std::optional<NodeID> pageId,
                                               std::optional<NodeID> rootFrameId, std::string name,
                                               double width, double height, std::optional<double> x,
                                               std::optional<double> y, std::optional<Paint> fill)
    : pageId(std::move(pageId)), rootFrameId(std::move(rootFrameId)), name(std::move(name)), width(width),
      height(height), x(x), y(y), fill(std::move(fill)) {}

DeleteNodePayload::DeleteNodePayload(NodeID nodeId) : nodeId(std::move(nodeId)) {}

// `index` is a plain number here, so the caller has to choose a place; the reparent payload below
// takes an optional one instead.
InsertIntoLayoutPayload::InsertIntoLayoutPayload(NodeID nodeId, NodeID targetParentId, std::int64_t index)
    : nodeId(std::move(nodeId)), targetParentId(std::move(targetParentId)), index(index) {}

MoveAfterPayload::MoveAfterPayload(NodeID nodeId, NodeID afterId)
    : nodeId(std::move(nodeId)), afterId(std::move(afterId)) {}

ReparentNodePayload::ReparentNodePayload(NodeID nodeId, NodeID targetParentId,
                                         std::optional<std::int64_t> index)
    : nodeId(std::move(nodeId)), targetParentId(std::move(targetParentId)), index(index) {}

// Members go out in alphabetical order of their keys, as in the writers below; a new member
// belongs at its sorted place if the output is to keep that order.
void toJSON(JsonEncoder& json, const CreateNodePayload& payload) {
    json.beginObject();
    json.member("index", payload.index);
    json.member("node", payload.node);
    // This writes the stored text, not `operationName`, so a payload read with some other `op` is
    // written back with that same text.
    json.member("op", payload.op);
    json.member("parentId", payload.parentId);
    json.endObject();
}

void toJSON(JsonEncoder& json, const CreateSlidePagePayload& payload) {
    json.beginObject();
    json.member("fill", payload.fill);
    json.member("height", payload.height);
    json.member("name", payload.name);
    json.member("op", payload.op);
    json.member("pageId", payload.pageId);
    json.member("rootFrameId", payload.rootFrameId);
    json.member("width", payload.width);
    json.member("x", payload.x);
    json.member("y", payload.y);
    json.endObject();
}

void toJSON(JsonEncoder& json, const DeleteNodePayload& payload) {
    json.beginObject();
    json.member("nodeId", payload.nodeId);
    json.member("op", payload.op);
    json.endObject();
}

void toJSON(JsonEncoder& json, const InsertIntoLayoutPayload& payload) {
    json.beginObject();
    json.member("index", payload.index);
    json.member("nodeId", payload.nodeId);
    json.member("op", payload.op);
    json.member("targetParentId", payload.targetParentId);
    json.endObject();
}

void toJSON(JsonEncoder& json, const MoveAfterPayload& payload) {
    json.beginObject();
    json.member("afterId", payload.afterId);
    json.member("nodeId", payload.nodeId);
    json.member("op", payload.op);
    json.endObject();
}

void toJSON(JsonEncoder& json, const ReparentNodePayload& payload) {
    json.beginObject();
    json.member("index", payload.index);
    json.member("nodeId", payload.nodeId);
    json.member("op", payload.op);
    json.member("targetParentId", payload.targetParentId);
    json.endObject();
}

// Readers take the members in field order, so the first failing member decides the error. Each payload is
// built from locals because a constructor's arguments have no fixed order of evaluation.

template <> CreateNodePayload fromJSON<CreateNodePayload>(const JsonReader& reader) {
    // The default "createNode" is replaced by the next line, so it never stands in for an `op`
    // missing from the record. With both "node" and "parentId" missing, the error is about "node".
    CreateNodePayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.node = reader.decode<DesignNode>("node");
    payload.parentId = reader.decode<NodeID>("parentId");
    // An absent index stays empty, which is distinct from 0: 0 is an explicit place.
    payload.index = reader.decodeIfPresent<std::int64_t>("index");
    return payload;
}

template <> CreateSlidePagePayload fromJSON<CreateSlidePagePayload>(const JsonReader& reader) {
    CreateSlidePagePayload payload;
    payload.op = reader.decode<std::string>("op");
    // Both ids may be left out, and so may `x`, `y` and `fill` further down. Since `x` and `y` are
    // read independently, a record can give one without the other.
    payload.pageId = reader.decodeIfPresent<NodeID>("pageId");
    payload.rootFrameId = reader.decodeIfPresent<NodeID>("rootFrameId");
    payload.name = reader.decode<std::string>("name");
    payload.width = reader.decode<double>("width");
    payload.height = reader.decode<double>("height");
    payload.x = reader.decodeIfPresent<double>("x");
    payload.y = reader.decodeIfPresent<double>("y");
    payload.fill = reader.decodeIfPresent<Paint>("fill");
    return payload;
}

template <> DeleteNodePayload fromJSON<DeleteNodePayload>(const JsonReader& reader) {
    DeleteNodePayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.nodeId = reader.decode<NodeID>("nodeId");
    return payload;
}

template <> InsertIntoLayoutPayload fromJSON<InsertIntoLayoutPayload>(const JsonReader& reader) {
    InsertIntoLayoutPayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.nodeId = reader.decode<NodeID>("nodeId");
    payload.targetParentId = reader.decode<NodeID>("targetParentId");
    // Required, unlike the index of a create or reparent record: a record without it fails and
    // does not fall back to the member's default of 0.
    payload.index = reader.decode<std::int64_t>("index");
    return payload;
}

template <> MoveAfterPayload fromJSON<MoveAfterPayload>(const JsonReader& reader) {
    MoveAfterPayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.nodeId = reader.decode<NodeID>("nodeId");
    payload.afterId = reader.decode<NodeID>("afterId");
    return payload;
}

template <> ReparentNodePayload fromJSON<ReparentNodePayload>(const JsonReader& reader) {
    ReparentNodePayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.nodeId = reader.decode<NodeID>("nodeId");
    payload.targetParentId = reader.decode<NodeID>("targetParentId");
    // When empty, `reparentNodeCommand` works out the end of the new parent's children; a present
    // value is passed on unchanged, 0 included.
    payload.index = reader.decodeIfPresent<std::int64_t>("index");
    return payload;
}

} // namespace zentik
