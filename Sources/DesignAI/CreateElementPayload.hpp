#pragma once

#include "DesignDocument/LayoutProperties.hpp"
#include "DesignDocument/NodeType.hpp"
#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// A new node described by name and parent; reading fills in a type and a layout and style suited to it.
// Read for "createElement" and its aliases "createFrame", "createText", "createRow" and "createColumn".
struct CreateElementPayload {
    static constexpr std::string_view operationName = "createElement";

    std::string op{operationName};
    NodeType type = NodeType::frame;
    std::optional<NodeID> id; // none: the processor derives one from the name
    std::string name;
    NodeID parentId;
    std::optional<std::int64_t> index; // none appends
    LayoutProperties layout;
    StyleProperties style;
    std::optional<std::string> text;

    CreateElementPayload() = default;
    CreateElementPayload(std::string op, NodeType type, std::optional<NodeID> id, std::string name,
                         NodeID parentId, std::optional<std::int64_t> index, LayoutProperties layout,
                         StyleProperties style, std::optional<std::string> text);

    // The node type an operation name implies when the element names none: the alias's type, else frame.
    static NodeType typeFor(std::string_view operation);
    // What an element of this type gets when its `layout` or `style` member is absent.
    static LayoutProperties defaultLayout(NodeType type);
    static StyleProperties defaultStyle(NodeType type);

    friend bool operator==(const CreateElementPayload&, const CreateElementPayload&) = default;
};

// Writes `type`, `layout` and `style` always, in full.
void toJSON(JsonEncoder& json, const CreateElementPayload& payload);
// `defaultOperation` is the operation name already found by the operation reader: it is the payload's `op`
// when the object itself has none, and "createElement" stands in when neither is given.
CreateElementPayload decodeCreateElementPayload(const JsonReader& reader,
                                                std::optional<std::string_view> defaultOperation);
template <> CreateElementPayload fromJSON<CreateElementPayload>(const JsonReader& reader);

} // namespace zentik
