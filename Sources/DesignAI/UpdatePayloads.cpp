/*
 * Converts the layout, style and text update operations between JSON and their payload structs.
 * Each payload keeps its operation name as data, so a name that was read is the one written back.
 * Layout is the lenient case, with a fallback name and two accepted shapes, while style and text
 * are read from fixed members.
 */
#include "DesignAI/UpdatePayloads.hpp"

#include "DesignAI/PatchJSON.hpp"

#include <utility>

namespace zentik {

// The constructors leave op to its default initializer, so a payload built in code carries its own
// operationName. Inside the parentheses the names mean the parameters, not the members.
UpdateLayoutPayload::UpdateLayoutPayload(NodeID targetId, LayoutPatch layout)
    : targetId(std::move(targetId)), layout(std::move(layout)) {}

UpdateStylePayload::UpdateStylePayload(NodeID targetId, StylePatch style)
    : targetId(std::move(targetId)), style(std::move(style)) {}

UpdateTextPayload::UpdateTextPayload(NodeID targetId, std::string text)
    : targetId(std::move(targetId)), text(std::move(text)) {}

void toJSON(JsonEncoder& json, const UpdateLayoutPayload& payload) {
    json.beginObject();
    json.member("layout", payload.layout);
    // This may be an alias: an operation read as "moveNode" is written as "moveNode" again, though
    // its patch is now nested under "layout".
    json.member("op", payload.op);
    json.member("targetId", payload.targetId);
    json.endObject();
}

void toJSON(JsonEncoder& json, const UpdateStylePayload& payload) {
    json.beginObject();
    json.member("op", payload.op);
    json.member("style", payload.style);
    json.member("targetId", payload.targetId);
    json.endObject();
}

void toJSON(JsonEncoder& json, const UpdateTextPayload& payload) {
    json.beginObject();
    json.member("op", payload.op);
    json.member("targetId", payload.targetId);
    json.member("text", payload.text);
    json.endObject();
}

UpdateLayoutPayload decodeUpdateLayoutPayload(const JsonReader& reader,
                                              std::optional<std::string_view> defaultOperation) {
    UpdateLayoutPayload payload;
    payload.op =
        patchjson::readOperationName(reader, defaultOperation.value_or(UpdateLayoutPayload::operationName));
    payload.targetId = reader.decode<NodeID>("targetId");
    // The flat form: agents often put the layout keys beside `op` and `targetId`.
    const std::optional<JsonReader> nested = reader.optional("layout");
    // In the flat form the patch reader receives the whole operation object, including "op" and
    // "targetId", so it has to tolerate keys that are not layout keys.
    payload.layout = fromJSON<LayoutPatch>(nested ? *nested : reader);
    return payload;
}

template <> UpdateLayoutPayload fromJSON<UpdateLayoutPayload>(const JsonReader& reader) {
    return decodeUpdateLayoutPayload(reader, std::nullopt);
}

template <> UpdateStylePayload fromJSON<UpdateStylePayload>(const JsonReader& reader) {
    UpdateStylePayload payload;
    // Unlike the layout reader, this one has no fallback name to offer when "op" is missing.
    payload.op = reader.decode<std::string>("op");
    payload.targetId = reader.decode<NodeID>("targetId");
    payload.style = reader.decode<StylePatch>("style");
    return payload;
}

template <> UpdateTextPayload fromJSON<UpdateTextPayload>(const JsonReader& reader) {
    UpdateTextPayload payload;
    payload.op = reader.decode<std::string>("op");
    payload.targetId = reader.decode<NodeID>("targetId");
    payload.text = reader.decode<std::string>("text");
    return payload;
}

} // namespace zentik
