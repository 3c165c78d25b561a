#pragma once

#include "DesignDocument/DesignNode.hpp"
#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/Json.hpp"
#include "Platform/JsonEncoder.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zentik {

// Payloads of the operations that add, remove or move nodes. Each one's `op` is the operation name as
// written; the constructors set it to the operation's own name.

// A complete node supplied by the agent, inserted under `parentId`.
struct CreateNodePayload {
    static constexpr std::string_view operationName = "createNode";

    std::string op{operationName};
    DesignNode node;
    NodeID parentId;
    std::optional<std::int64_t> index; // none appends

    CreateNodePayload() = default;
    CreateNodePayload(DesignNode node, NodeID parentId, std::optional<std::int64_t> index);

    friend bool operator==(const CreateNodePayload&, const CreateNodePayload&) = default;
};

// A new slide page with its root frame; the processor chooses what is left out.
struct CreateSlidePagePayload {
    static constexpr std::string_view operationName = "createSlidePage";

    std::string op{operationName};
    std::optional<NodeID> pageId;
    std::optional<NodeID> rootFrameId;
    std::string name;
    double width = 0;
    double height = 0;
    std::optional<double> x;
    std::optional<double> y;
    std::optional<Paint> fill;

    CreateSlidePagePayload() = default;
    CreateSlidePagePayload(std::optional<NodeID> pageId, std::optional<NodeID> rootFrameId, std::string name,
                           double width, double height, std::optional<double> x, std::optional<double> y,
                           std::optional<Paint> fill);

    friend bool operator==(const CreateSlidePagePayload&, const CreateSlidePagePayload&) = default;
};

// Removal of a node and its subtree.
struct DeleteNodePayload {
    static constexpr std::string_view operationName = "deleteNode";

    std::string op{operationName};
    NodeID nodeId;

    DeleteNodePayload() = default;
    explicit DeleteNodePayload(NodeID nodeId);

    friend bool operator==(const DeleteNodePayload&, const DeleteNodePayload&) = default;
};

// A node moved into a container's flow at `index`.
struct InsertIntoLayoutPayload {
    static constexpr std::string_view operationName = "insertIntoLayout";

    std::string op{operationName};
    NodeID nodeId;
    NodeID targetParentId;
    std::int64_t index = 0;

    InsertIntoLayoutPayload() = default;
    InsertIntoLayoutPayload(NodeID nodeId, NodeID targetParentId, std::int64_t index);

    friend bool operator==(const InsertIntoLayoutPayload&, const InsertIntoLayoutPayload&) = default;
};

// A node placed right after a sibling.
struct MoveAfterPayload {
    static constexpr std::string_view operationName = "moveAfter";

    std::string op{operationName};
    NodeID nodeId;
    NodeID afterId;

    MoveAfterPayload() = default;
    MoveAfterPayload(NodeID nodeId, NodeID afterId);

    friend bool operator==(const MoveAfterPayload&, const MoveAfterPayload&) = default;
};

// A node moved under another parent; no index appends it.
struct ReparentNodePayload {
    static constexpr std::string_view operationName = "reparentNode";

    std::string op{operationName};
    NodeID nodeId;
    NodeID targetParentId;
    std::optional<std::int64_t> index;

    ReparentNodePayload() = default;
    ReparentNodePayload(NodeID nodeId, NodeID targetParentId, std::optional<std::int64_t> index);

    friend bool operator==(const ReparentNodePayload&, const ReparentNodePayload&) = default;
};

void toJSON(JsonEncoder& json, const CreateNodePayload& payload);
void toJSON(JsonEncoder& json, const CreateSlidePagePayload& payload);
void toJSON(JsonEncoder& json, const DeleteNodePayload& payload);
void toJSON(JsonEncoder& json, const InsertIntoLayoutPayload& payload);
void toJSON(JsonEncoder& json, const MoveAfterPayload& payload);
void toJSON(JsonEncoder& json, const ReparentNodePayload& payload);

template <> CreateNodePayload fromJSON<CreateNodePayload>(const JsonReader& reader);
template <> CreateSlidePagePayload fromJSON<CreateSlidePagePayload>(const JsonReader& reader);
template <> DeleteNodePayload fromJSON<DeleteNodePayload>(const JsonReader& reader);
template <> InsertIntoLayoutPayload fromJSON<InsertIntoLayoutPayload>(const JsonReader& reader);
template <> MoveAfterPayload fromJSON<MoveAfterPayload>(const JsonReader& reader);
template <> ReparentNodePayload fromJSON<ReparentNodePayload>(const JsonReader& reader);

} // namespace zentik
