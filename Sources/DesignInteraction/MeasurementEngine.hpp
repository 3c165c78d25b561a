#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignFoundation/Identifiers.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "Platform/EnumText.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace zentik {

// The direction of a measured gap.
enum class MeasurementAxis { horizontal, vertical };

template <> struct EnumTexts<MeasurementAxis> {
    static constexpr std::array<std::string_view, 2> texts{"horizontal", "vertical"};
};

// One distance the precision overlay draws: a line from `start` to `end` in canvas coordinates, with the gap
// it spans in canvas points, unrounded.
struct MeasurementLabel {
    MeasurementAxis axis = MeasurementAxis::horizontal;
    std::optional<NodeID> fromNodeId;
    std::optional<NodeID> toNodeId;
    Point start;
    Point end;
    double distance = 0;

    friend bool operator==(const MeasurementLabel&, const MeasurementLabel&) = default;
};

// Distances between global frames. Missing layout entries only mean fewer labels; nothing fails.
struct MeasurementEngine {
    // For each listed node in order (the source itself and nodes without a layout entry left out): a
    // horizontal label when the two frames lie apart or touch side by side, then a vertical one when they lie
    // apart or touch one above the other. Lines run through the source's middle and always from the left or
    // upper node to the other; distances are absolute.
    std::vector<MeasurementLabel> distances(const NodeID& from, const std::vector<NodeID>& to,
                                            const ResolvedLayout& layout) const;
    // The labels distances() gives for one listed node, from global frames the caller has looked up,
    // appended to `labels`.
    void appendDistances(std::vector<MeasurementLabel>& labels, const NodeID& from, const Rect& source,
                         const NodeID& to, const Rect& target) const;
    // False only when appendDistances() would give no label shorter than `limit` for the two frames: a cheap
    // test with the same arithmetic, so a caller keeping the shortest labels can pass over most nodes.
    static bool mayMeasureShorter(const Rect& source, const Rect& target, double limit) noexcept;
    // The node's insets from its container's edges, left, right, top, bottom; an edge where the node sticks
    // out gets no label, a flush edge a label of 0.
    std::vector<MeasurementLabel> distancesToContainer(const NodeID& nodeId, const NodeID& containerId,
                                                       const ResolvedLayout& layout) const;
    // The same insets from global frames the caller has looked up.
    std::vector<MeasurementLabel> distancesToContainer(const NodeID& nodeId, const Rect& node,
                                                       const NodeID& containerId,
                                                       const Rect& container) const;
};

} // namespace zentik
