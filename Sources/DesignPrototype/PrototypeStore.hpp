#pragma once

#include "DesignFoundation/Identifiers.hpp"
#include "DesignPrototype/PrototypeIdentifiers.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zentik {

// What starts a connection.
enum class PrototypeTrigger { tap };

// How the screen changes when a connection fires.
enum class PrototypeTransition { instant, dissolve };

template <> struct EnumTexts<PrototypeTrigger> {
    static constexpr std::array<std::string_view, 1> texts{"tap"};
};

template <> struct EnumTexts<PrototypeTransition> {
    static constexpr std::array<std::string_view, 2> texts{"instant", "dissolve"};
};

// What a connection does: for now only going to a page.
struct PrototypeAction {
    struct NavigateToPage {
        NodeID pageId;
        friend bool operator==(const NavigateToPage&, const NavigateToPage&) = default;
    };

    std::variant<NavigateToPage> value;

    static PrototypeAction navigateToPage(NodeID pageId) { return {NavigateToPage{std::move(pageId)}}; }

    // The page the action leads to.
    const NodeID& pageId() const noexcept { return std::get<NavigateToPage>(value).pageId; }

    friend bool operator==(const PrototypeAction&, const PrototypeAction&) = default;
};

// One link from a tapped node (any node, pages included) to a page.
struct PrototypeConnection {
    PrototypeConnectionID id; // unique across every flow of a valid store
    std::string name;
    NodeID sourceId;
    PrototypeTrigger trigger = PrototypeTrigger::tap;
    PrototypeAction action;
    PrototypeTransition transition = PrototypeTransition::instant;
    std::int64_t order = 0; // display order; need not be unique

    friend bool operator==(const PrototypeConnection&, const PrototypeConnection&) = default;
};

// One click-through flow.
struct PrototypeFlow {
    PrototypeFlowID id;
    std::string name;
    std::optional<NodeID> startingPageId; // a page of the document in a valid store
    std::vector<PrototypeConnection> connections;

    friend bool operator==(const PrototypeFlow&, const PrototypeFlow&) = default;
};

// The prototype of one project. Building or reading one checks nothing; PrototypeValidator does.
struct PrototypeStore {
    std::optional<PrototypeFlowID> activeFlowId; // may name no flow
    std::vector<PrototypeFlow> flows;

    static PrototypeStore empty() { return {}; }

    // The first flow whose id is the active id; the first flow when there is no active id or no flow has it;
    // null without flows. Points into this store.
    const PrototypeFlow* activeFlow() const noexcept;

    friend bool operator==(const PrototypeStore&, const PrototypeStore&) = default;
};

void toJSON(JsonEncoder& json, const PrototypeAction& action);
void toJSON(JsonEncoder& json, const PrototypeConnection& connection);
// "startingPageId" only when present; "connections" always.
void toJSON(JsonEncoder& json, const PrototypeFlow& flow);
// "activeFlowId" only when present; "flows" always.
void toJSON(JsonEncoder& json, const PrototypeStore& store);
Json toJSON(const PrototypeFlow& flow);
Json toJSON(const PrototypeStore& store);

template <> inline PrototypeTrigger fromJSON<PrototypeTrigger>(const JsonReader& reader) {
    return reader.enumeration<PrototypeTrigger>();
}
template <> inline PrototypeTransition fromJSON<PrototypeTransition>(const JsonReader& reader) {
    return reader.enumeration<PrototypeTransition>();
}
template <> PrototypeAction fromJSON<PrototypeAction>(const JsonReader& reader);
template <> PrototypeConnection fromJSON<PrototypeConnection>(const JsonReader& reader);
template <> PrototypeFlow fromJSON<PrototypeFlow>(const JsonReader& reader);
template <> PrototypeStore fromJSON<PrototypeStore>(const JsonReader& reader);

} // namespace zentik
