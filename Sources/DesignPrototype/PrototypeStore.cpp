#include "DesignPrototype/PrototypeStore.hpp"

#include <utility>

namespace zentik {

namespace {

// The tag of PrototypeAction's JSON form.
enum class PrototypeActionKind { navigateToPage };

} // namespace

template <> struct EnumTexts<PrototypeActionKind> {
    static constexpr std::array<std::string_view, 1> texts{"navigateToPage"};
};

const PrototypeFlow* PrototypeStore::activeFlow() const noexcept {
    if (flows.empty()) {
        return nullptr;
    }
    if (activeFlowId) {
        for (const PrototypeFlow& flow : flows) {
            if (flow.id == *activeFlowId) {
                return &flow;
            }
        }
    }
    return &flows.front();
}

Json toJSON(const PrototypeAction& action) {
    Json object = Json::object();
    object["type"] = std::string(toText(PrototypeActionKind::navigateToPage));
    object["pageId"] = toJSON(action.pageId());
    return object;
}

Json toJSON(const PrototypeConnection& connection) {
    Json object = Json::object();
    object["id"] = toJSON(connection.id);
    object["name"] = connection.name;
    object["sourceId"] = toJSON(connection.sourceId);
    object["trigger"] = toJSON(connection.trigger);
    object["action"] = toJSON(connection.action);
    object["transition"] = toJSON(connection.transition);
    object["order"] = connection.order;
    return object;
}

Json toJSON(const PrototypeFlow& flow) {
    Json connections = Json::array();
    for (const PrototypeConnection& connection : flow.connections) {
        connections.push_back(toJSON(connection));
    }
    Json object = Json::object();
    object["id"] = toJSON(flow.id);
    object["name"] = flow.name;
    if (flow.startingPageId) {
        object["startingPageId"] = toJSON(*flow.startingPageId);
    }
    object["connections"] = std::move(connections);
    return object;
}

Json toJSON(const PrototypeStore& store) {
    Json flows = Json::array();
    for (const PrototypeFlow& flow : store.flows) {
        flows.push_back(toJSON(flow));
    }
    Json object = Json::object();
    if (store.activeFlowId) {
        object["activeFlowId"] = toJSON(*store.activeFlowId);
    }
    object["flows"] = std::move(flows);
    return object;
}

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
