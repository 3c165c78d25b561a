#pragma once

#include "DesignFoundation/Geometry.hpp"
#include "DesignInteraction/CanvasInteractionState.hpp"
#include "DesignInteraction/DragSession.hpp"
#include "DesignInteraction/DropProposal.hpp"
#include "DesignInteraction/ResizeSession.hpp"
#include "DesignInteraction/SnapEngine.hpp"
#include "DesignUI/Canvas/CommentDraft.hpp"
#include "DesignUI/Canvas/CreationPreview.hpp"
#include "DesignUI/Canvas/ImageCrop.hpp"
#include "DesignUI/Canvas/InlineTextEdit.hpp"

#include <optional>
#include <vector>

namespace zentik {

// What the canvas keeps of its own between inputs: the gesture in progress with its previews, the zoom asked
// for and the cursor. It lives as long as the canvas and starts at these values.
struct CanvasViewState {
    CanvasInteractionState interactionState;
    // Frames of the dragged nodes, already snapped.
    std::optional<DragPreview> dragPreview;
    std::optional<ResizePreview> resizePreview;
    // The marquee, in page points.
    std::optional<Rect> marqueePreview;
    std::optional<CreationPreview> creationPreview;
    std::optional<InlineTextEdit> inlineTextEdit;
    // Set when the text tool's new node starts its edit: the change of tool that follows leaves it running.
    bool preserveInlineTextEditOnNextToolChange = false;
    std::optional<DropProposal> dropProposal;
    std::vector<SnapGuide> snapGuides;
    // The zoom asked for; the canvas draws at canvasScale() of it.
    double viewportScale = 1;
    // The last pointer position, in page points.
    std::optional<Point> cursorDocumentPoint;
    // The comment the comment tool is writing, while there is one.
    std::optional<CommentDraft> commentDraft;
    // The transform an image is drawn with during a crop drag of its knob.
    std::optional<ImageCropPreview> imageCropPreview;

    friend bool operator==(const CanvasViewState&, const CanvasViewState&) = default;
};

} // namespace zentik
