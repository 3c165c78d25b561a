#pragma once

#include "DesignDocument/DesignDocument.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/LayoutLineIndex.hpp"
#include "DesignInteraction/MeasurementEngine.hpp"
#include "DesignInteraction/SelectionState.hpp"
#include "DesignLayout/ResolvedLayout.hpp"
#include "DesignUI/Canvas/ResizeDocumentPreview.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zentik {

// The numbers the canvas shows while a gesture is previewed: distances from the primary selected node to its
// neighbours and its container, and one label with the size or position of what is drawn, resized or
// dragged. Positions are in view points (page points times the render scale, page origin at (0, 0)).

// How far above its anchor the feedback label's centre sits, in view pixels at every zoom.
inline constexpr double feedbackLabelLift = 18;
// How many of the nearest neighbour distances are shown.
inline constexpr std::size_t measuredNeighbourCount = 6;

// The size or the travel of the gesture in progress, centred at `position`.
struct InteractionFeedbackLabel {
    std::string text;
    Point position;

    friend bool operator==(const InteractionFeedbackLabel&, const InteractionFeedbackLabel&) = default;
};

// The previews of a gesture that the labels read.
struct GesturePreviews {
    // The shape being drawn with a creation tool, snapped.
    std::optional<Rect> creationFrame;
    std::optional<ResizedNodeFrame> resize;
    // The drag preview while the state is dragging, and that drag's session.
    std::optional<DragPreview> drag;
    std::optional<DragSession> dragSession;
};

// The value rounded to a whole number, ties to even, in the default locale's digits and grouping.
std::string rounded(double value);
// The value rounded half away from zero, as "+n", "-n" or "0", the digits as rounded() writes them.
std::string signedRounded(double value);

// The layout with the dragged and the resized nodes' entries at their previewed frames (frame and global
// frame alike); ids without an entry are not added and nothing is laid out again.
ResolvedLayout interactionMeasurementLayout(ResolvedLayout base, const std::optional<DragPreview>& drag,
                                            const std::optional<ResizedNodeFrame>& resize);

// The global frames the labels measure, looked up in place: the layout's, with the previewed frames of the
// dragged and the resized nodes instead (the resized one winning), as interactionMeasurementLayout() would
// hold them without copying the layout. A node without a layout entry has none. The layout and the drag
// preview must outlive it.
class InteractionFrames {
  public:
    explicit InteractionFrames(const ResolvedLayout& base, const DragPreview* drag = nullptr,
                               std::optional<ResizedNodeFrame> resize = std::nullopt);

    std::optional<Rect> globalFrame(const NodeID& id) const;
    // The same for a node whose entry in the layout (null without one) the caller has at hand.
    std::optional<Rect> globalFrame(const NodeID& id, const ResolvedNodeLayout* entry) const;
    const ResolvedLayout& layout() const noexcept { return base_; }
    // Whether the node's frame is a previewed one instead of the layout's, and those nodes, each once.
    bool isPreviewed(const NodeID& id) const;
    std::vector<NodeID> previewedIds() const;

  private:
    const ResolvedLayout& base_;
    const DragPreview* drag_;
    std::optional<ResizedNodeFrame> resize_;
};

// The distances of the primary selected node (the last selected, not a page) in `layout`: the nearest
// `measuredNeighbourCount` to other nodes of any page (pages and nodes hidden by their own flag left out, a
// stable sort by distance keeping document order on ties), then those to its container's edges (its parent,
// else the first page). Points are multiplied by the render scale; distances stay in page points.
std::vector<MeasurementLabel> measurementLabels(const DesignDocument& document,
                                                const SelectionState& selection, const ResolvedLayout& layout,
                                                double renderScale);
// The same distances between the frames `frames` gives. Given the line index of the frames' layout, the
// nodes that can be nearest are found from it, reading only the frames near the primary node's edges; the
// labels are the same.
std::vector<MeasurementLabel> measurementLabels(const DesignDocument& document,
                                                const SelectionState& selection,
                                                const InteractionFrames& frames, double renderScale,
                                                const LayoutLineIndex* lines = nullptr);

// The one label of the gesture, in this precedence: the creation frame's size, the resized frame's size, the
// dragged bounds' position and the travel of the first dragged node; none for anything not finite.
std::vector<InteractionFeedbackLabel> interactionFeedbackLabels(const GesturePreviews& previews,
                                                                double renderScale);

} // namespace zentik
