#pragma once

#include "DesignDocument/NodeType.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentik {

struct DesignNode;

// One row of the layer tree, holding the rows of its children in the node's child order.
//
// A row is as deep as the document's tree, and the codec accepts trees of any depth, so copying, comparing
// and destroying walk the rows with a work list instead of recursing once per level.
struct LayerTreeItem {
    NodeID id;
    std::string name;
    NodeType type = NodeType::frame;
    std::optional<NodeID> parentId; // none for pages
    PositioningMode positioning = PositioningMode::inFlow;
    LayoutDirection layoutDirection = LayoutDirection::freeform;
    bool isHidden = false;
    bool isLocked = false;
    std::vector<LayerTreeItem> children;

    LayerTreeItem(NodeID id, std::string name, NodeType type, std::optional<NodeID> parentId,
                  PositioningMode positioning, LayoutDirection layoutDirection, bool isHidden, bool isLocked,
                  std::vector<LayerTreeItem> children = {});
    // The node's row, without children: each field copied once, straight into its place.
    explicit LayerTreeItem(const DesignNode& node);
    LayerTreeItem(const LayerTreeItem& other);
    LayerTreeItem(LayerTreeItem&& other) noexcept = default;
    LayerTreeItem& operator=(const LayerTreeItem& other);
    LayerTreeItem& operator=(LayerTreeItem&& other) noexcept;
    ~LayerTreeItem();

    // Compares every field of every row below, children element by element.
    friend bool operator==(const LayerTreeItem& lhs, const LayerTreeItem& rhs);
};

// Where a layer dropped on a row lands: just before that row's layer, or inside it as a child.
enum class LayerDropPlacement { before, inside };

template <> struct EnumTexts<LayerDropPlacement> {
    static constexpr std::array<std::string_view, 2> texts{"before", "inside"};
};

} // namespace zentik
