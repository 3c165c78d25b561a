#pragma once

#include "DesignAI/LayoutPatch.hpp"
#include "DesignAI/StylePatch.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Payloads of the operations that change one node's layout, style or text.

// A layout patch on one node. Read for "updateLayout" and its aliases "setLayout", "moveNode" and
// "resizeNode"; the patch may stand under `layout` or directly on the operation object.
struct UpdateLayoutPayload {
    static constexpr std::string_view operationName = "updateLayout";

    std::string op{operationName};
    NodeID targetId;
    LayoutPatch layout;

    UpdateLayoutPayload() = default;
    UpdateLayoutPayload(NodeID targetId, LayoutPatch layout);

    friend bool operator==(const UpdateLayoutPayload&, const UpdateLayoutPayload&) = default;
};

// A style patch on one node; the patch stands under `style` only.
struct UpdateStylePayload {
    static constexpr std::string_view operationName = "updateStyle";

    std::string op{operationName};
    NodeID targetId;
    StylePatch style;

    UpdateStylePayload() = default;
    UpdateStylePayload(NodeID targetId, StylePatch style);

    friend bool operator==(const UpdateStylePayload&, const UpdateStylePayload&) = default;
};

// New text of one node (may be empty).
struct UpdateTextPayload {
    static constexpr std::string_view operationName = "updateText";

    std::string op{operationName};
    NodeID targetId;
    std::string text;

    UpdateTextPayload() = default;
    UpdateTextPayload(NodeID targetId, std::string text);

    friend bool operator==(const UpdateTextPayload&, const UpdateTextPayload&) = default;
};

// Always nests the patch under `layout`.
void toJSON(JsonEncoder& json, const UpdateLayoutPayload& payload);
void toJSON(JsonEncoder& json, const UpdateStylePayload& payload);
void toJSON(JsonEncoder& json, const UpdateTextPayload& payload);

// `defaultOperation` is the operation name already found by the operation reader: it is the payload's `op`
// when the object itself has none, and "updateLayout" stands in when neither is given. A non-null `layout`
// member is the patch and layout keys beside it are ignored; otherwise the operation object itself is read
// as the patch (empty when it has no layout keys).
UpdateLayoutPayload decodeUpdateLayoutPayload(const JsonReader& reader,
                                              std::optional<std::string_view> defaultOperation);
template <> UpdateLayoutPayload fromJSON<UpdateLayoutPayload>(const JsonReader& reader);
template <> UpdateStylePayload fromJSON<UpdateStylePayload>(const JsonReader& reader);
template <> UpdateTextPayload fromJSON<UpdateTextPayload>(const JsonReader& reader);

} // namespace zentik
