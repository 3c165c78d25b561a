#pragma once

#include "DesignCommands/EditorCommand.hpp"
#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "Platform/EnumText.hpp"
#include "Platform/Json.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentik {

// The edge or centre line that AlignNodesCommand lines frames up on.
enum class AlignEdge { leading, centerX, trailing, top, centerY, bottom };

// The axis along which DistributeNodesCommand makes the gaps equal.
enum class DistributeAxis { horizontal, vertical };

template <> struct EnumTexts<AlignEdge> {
    static constexpr std::array<std::string_view, 6> texts{"leading", "centerX", "trailing",
                                                           "top",     "centerY", "bottom"};
};

template <> struct EnumTexts<DistributeAxis> {
    static constexpr std::array<std::string_view, 2> texts{"horizontal", "vertical"};
};

inline Json toJSON(AlignEdge value) {
    return Json(std::string(toText(value)));
}
inline Json toJSON(DistributeAxis value) {
    return Json(std::string(toText(value)));
}
template <> inline AlignEdge fromJSON<AlignEdge>(const JsonReader& reader) {
    return reader.enumeration<AlignEdge>();
}
template <> inline DistributeAxis fromJSON<DistributeAxis>(const JsonReader& reader) {
    return reader.enumeration<DistributeAxis>();
}

// Both commands move freely placed nodes by their authored values only: x, y and the fixed width and height,
// each in its own parent's space (nodes under different parents are not converted). Every node must float
// (absolute or overlay), have x and y, a fixed width and height, and be unlocked; hidden nodes are fine.
// Only x or only y changes. The inverse restores the whole document as it was.

// Lines up the frames of the nodes on one edge or centre line of the group.
struct AlignNodesCommand final : ClonableCommand<AlignNodesCommand> {
    std::vector<NodeID> nodeIds;
    AlignEdge edge = AlignEdge::leading;

    AlignNodesCommand(std::vector<NodeID> nodeIds, AlignEdge edge)
        : nodeIds(std::move(nodeIds)), edge(edge) {}

    std::string label() const override { return "Align nodes"; }
    // Fewer than 2 ids is invalidIndex with the count (repeats counted); then, id by id, nodeNotFound or
    // invalidNodeType for the first node that cannot be aligned.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // "Undo align nodes", restoring `before`; never fails.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;

    // The line to align on, from the frames in list order; 0 for an empty list.
    double targetValue(const std::vector<Rect>& frames) const;
};

// Spreads the nodes along one axis so that neighbours, in the order of their positions, have equal gaps.
// The first and the last node of that order stay where they are; the gap may be negative.
struct DistributeNodesCommand final : ClonableCommand<DistributeNodesCommand> {
    std::vector<NodeID> nodeIds;
    DistributeAxis axis = DistributeAxis::horizontal;

    DistributeNodesCommand(std::vector<NodeID> nodeIds, DistributeAxis axis)
        : nodeIds(std::move(nodeIds)), axis(axis) {}

    std::string label() const override { return "Distribute nodes"; }
    // A node named more than once counts once (its first place): fewer than 3 distinct ids is invalidIndex
    // with the distinct count; then the per-node checks as for alignment.
    void validate(const DesignDocument& document) const override;
    void apply(DesignDocument& document) const override;
    // "Undo distribute nodes", restoring `before`; never fails.
    AnyEditorCommand inverse(const DesignDocument& before, const DesignDocument& after) const override;
};

} // namespace zentik
