/*
 * Picks the active flow of a prototype store and converts the store to and from JSON. Writing and
 * reading both go down the same nesting, from store to flows to connections to actions, each level
 * handing its members to the overloads for their types. Readers check form alone, so repeated ids
 * or links to absent pages pass through here and are left to PrototypeValidator.
 */
#include "DesignPrototype/PrototypeStore.hpp"

#include <utility>

namespace zentik {

namespace {

// The tag of PrototypeAction's JSON form.
enum class PrototypeActionKind { navigateToPage };

} // namespace

// Has to stand before the action's reader and writer, since a specialization must be declared
// ahead of its first use.
template <> struct EnumTexts<PrototypeActionKind> {
    static constexpr std::array<std::string_view, 1> texts{"navigateToPage"};
};

const PrototypeFlow* PrototypeStore::activeFlow() const noexcept {
    if (flows.empty()) {
        return nullptr;
    }
    // An active id that matches nothing is no error: with flows A and B, the id B gives the second
    // flow, while C falls through to A. The pointer returned goes stale once the vector
    // reallocates or the store is destroyed.
    if (activeFlowId) {
        for (const PrototypeFlow& flow : flows) {
            if (flow.id == *activeFlowId) {
                return &flow;
            }
        }
    }
    return &flows.front();
}

// Members go out in alphabetical order of their keys, here and in the writers below, which gives
// the project text its sorted keys; put a new member at its sorted place.
void toJSON(JsonEncoder& json, const PrototypeAction& action) {
    json.beginObject();
    json.member("pageId", action.pageId());
    json.member("type", PrototypeActionKind::navigateToPage);
    json.endObject();
}

void toJSON(JsonEncoder& json, const PrototypeConnection& connection) {
    json.beginObject();
    json.member("action", connection.action);
    json.member("id", connection.id);
    json.member("name", connection.name);
    json.member("order", connection.order);
    json.member("sourceId", connection.sourceId);
    json.member("transition", connection.transition);
    json.member("trigger", connection.trigger);
    json.endObject();
}

void toJSON(JsonEncoder& json, const PrototypeFlow& flow) {
    json.beginObject();
    json.member("connections", flow.connections);
    json.member("id", flow.id);
    json.member("name", flow.name);
    json.member("startingPageId", flow.startingPageId);
    json.endObject();
}

void toJSON(JsonEncoder& json, const PrototypeStore& store) {
    json.beginObject();
    json.member("activeFlowId", store.activeFlowId);
    json.member("flows", store.flows);
    json.endObject();
}

Json toJSON(const PrototypeFlow& flow) {
    return jsonTree(flow);
}

Json toJSON(const PrototypeStore& store) {
    return jsonTree(store);
}

// The tag is read before the page id, so it is settled first which kind of action the remaining
// members belong to. A new kind needs its own case here.
template <> PrototypeAction fromJSON<PrototypeAction>(const JsonReader& reader) {
    switch (reader.required("type").enumeration<PrototypeActionKind>()) {
    case PrototypeActionKind::navigateToPage:
        break;
    }
    return PrototypeAction::navigateToPage(reader.decode<NodeID>("pageId"));
}

template <> PrototypeConnection fromJSON<PrototypeConnection>(const JsonReader& reader) {
    PrototypeConnection connection;
    connection.id = reader.decode<PrototypeConnectionID>("id");
    connection.name = reader.decode<std::string>("name");
    connection.sourceId = reader.decode<NodeID>("sourceId");
    connection.trigger = reader.decode<PrototypeTrigger>("trigger");
    connection.action = reader.decode<PrototypeAction>("action");
    connection.transition = reader.decode<PrototypeTransition>("transition");
    connection.order = reader.decode<std::int64_t>("order");
    return connection;
}

template <> PrototypeFlow fromJSON<PrototypeFlow>(const JsonReader& reader) {
    PrototypeFlow flow;
    flow.id = reader.decode<PrototypeFlowID>("id");
    flow.name = reader.decode<std::string>("name");
    // Without this key the optional stays empty, whereas the connections below are required even
    // when the list is empty.
    flow.startingPageId = reader.decodeIfPresent<NodeID>("startingPageId");
    flow.connections = reader.required("connections").decodeArray<PrototypeConnection>();
    return flow;
}

template <> PrototypeStore fromJSON<PrototypeStore>(const JsonReader& reader) {
    PrototypeStore store;
    store.activeFlowId = reader.decodeIfPresent<PrototypeFlowID>("activeFlowId");
    store.flows = reader.required("flows").decodeArray<PrototypeFlow>();
    return store;
}

} // namespace zentik
