#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignUI/Canvas/CreationPreview.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace zentik {

// The one gesture the canvas runs, with what it shows until it ends. Between gestures it is at rest, so no
// preview of an earlier gesture can outlive it.
struct TransientGesture {
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    // The pointer over the canvas with no button held.
    struct Hover {
        std::optional<NodeID> nodeId;
        friend bool operator==(const Hover&, const Hover&) = default;
    };
    // A press of the select or move tool that has not become a drag, and the marquee, in page points, it
    // draws once it travels.
    struct Press {
        CanvasSelectionSession session;
        std::optional<Rect> marquee;
        friend bool operator==(const Press&, const Press&) = default;
    };
    // Nodes dragged: their frames, already snapped (none when the travel is not finite), where they would
    // land, and the guides of the snap.
    struct Drag {
        DragSession session;
        std::optional<DragPreview> preview;
        std::optional<DropProposal> dropProposal;
        std::vector<SnapGuide> snapGuides;
        friend bool operator==(const Drag&, const Drag&) = default;
    };
    // A resize handle dragged: the node's snapped, rounded frame and the guides of that snap.
    struct Resize {
        ResizeSession session;
        ResizePreview preview;
        std::vector<SnapGuide> snapGuides;
        friend bool operator==(const Resize&, const Resize&) = default;
    };
    // A shape drawn with a creation tool.
    struct Creation {
        CreationPreview preview;
        friend bool operator==(const Creation&, const Creation&) = default;
    };
    // The crop knob dragged: the transform its image is drawn with.
    struct ImageCrop {
        ImageCropPreview preview;
        friend bool operator==(const ImageCrop&, const ImageCrop&) = default;
    };

    std::variant<None, Hover, Press, Drag, Resize, Creation, ImageCrop> value = None{};

    // The state the interaction reducer steps from: idle for the gestures it does not run.
    CanvasInteractionState interactionState() const;

    // The previews the gesture shows; none (or empty) for a gesture without one. The drag's frames and its
    // proposal come by pointer: they are read for every node painted.
    const DragPreview* dragPreview() const noexcept;
    const DropProposal* dropProposal() const noexcept;
    std::optional<Rect> marquee() const noexcept;
    std::optional<ResizePreview> resizePreview() const noexcept;
    std::optional<CreationPreview> creationPreview() const noexcept;
    std::optional<ImageCropPreview> imageCropPreview() const;
    std::span<const SnapGuide> snapGuides() const noexcept;

    friend bool operator==(const TransientGesture&, const TransientGesture&) = default;
};

} // namespace zentik
