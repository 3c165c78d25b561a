#pragma once

#include "DesignUI/Canvas/CanvasLayers.hpp"

#include <vector>

namespace zentik {

// What the canvas shows now, as far as its choice of layers depends on it.
struct CanvasLayerConditions {
    // The scale the page content is drawn at.
    double scale = 1;
    // Exactly one node is selected and laid out.
    bool hasSingleSelection = false;
    // Two or more nodes are selected and they have a bounding frame.
    bool hasGroupSelection = false;
    bool hasMarquee = false;
    bool hasCreationFrame = false;
    bool showsCommentOverlays = false;
    // The overlays are shown and the selected comment is in the document.
    bool showsSelectedCommentPin = false;
    bool hasCommentDraft = false;
    bool hasDropProposal = false;
    // The stored preference for the cursor readout, the measurements and the gesture feedback.
    bool showsPrecisionOverlays = false;
    // A drag, resize or creation preview is shown.
    bool hasGesturePreview = false;
    bool hasShownInlineTextEdit = false;
    bool hasImageCropTarget = false;
};

// The layers to paint, in paint order. The commands and snap guides always; the pixel grid from a scale of 8;
// the comment draft's pin only while the overlays are shown; the measurements only with the preference and a
// gesture preview.
std::vector<CanvasLayer> shownCanvasLayers(const CanvasLayerConditions& conditions);

} // namespace zentik
