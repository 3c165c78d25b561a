#pragma once

#include "DesignInteraction/ResizeSession.hpp"
#include "DesignUI/Canvas/CanvasInputs.hpp"
#include "DesignUI/Canvas/ResizeDocumentPreview.hpp"
#include "DesignUI/Canvas/ResizeHandleHitTarget.hpp"
#include "DesignUI/Canvas/TransientGesture.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// A resize handle's drag: its press squares, its steps as the canvas gesture, and the document it previews.

namespace zentik {

// The press squares of the single selected node's handles, in handle order, at the display scale; none
// unless exactly one selected node is laid out. Pages and locked nodes get them too: their resize then fails
// to start.
std::vector<ResizeHandleHitTarget> resizeHandleHitTargets(const SelectionState& selection,
                                                          const ResolvedLayout& layout, double displayScale);

// One step of a handle drag: keeps the running resize of the same node and handle, else starts one (a failed
// start rests the gesture, and the next step tries again); stores the snapped, rounded frame and its guides.
void stepResize(TransientGesture& gesture, const CanvasInputs& inputs, const NodeID& id, ResizeHandle handle,
                Point start, Point current);

// The gesture at rest with no resize preview; gives the frame last previewed, if any.
std::optional<Rect> finishResize(TransientGesture& gesture);

// The node being resized and its previewed frame; none unless a resize is running with a preview.
std::optional<ResizedNodeFrame> resizedNodeFrame(const TransientGesture& gesture);

// The document re-laid out and drawn with the previewed resize applied, made once per resize step: laying out
// a copy of the document is too dear for every paint.
class ResizeDocumentPreviewCache {
  public:
    // None without a running resize with a preview, or when the preview cannot be made. Valid until the next
    // step or `inputsVersion` changes.
    const ResizeDocumentPreview* preview(const TransientGesture& gesture, const CanvasInputs& inputs,
                                         std::uint64_t inputsVersion) const;

  private:
    struct Memo {
        std::uint64_t inputsVersion = 0;
        ResizeSession session;
        Rect frame;
        std::optional<ResizeDocumentPreview> preview;
    };
    mutable std::optional<Memo> memo_;
};

} // namespace zentik
