#pragma once

#include "DesignDocument/StyleProperties.hpp"
#include "DesignFoundation/Geometry.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"

namespace zentik {

// Where the parts of a drawn command go, in the drawing space of the commands (after scaling).

// A text's box: the origin rounded to whole points (halves away from zero), the size rounded likewise and
// at least 1; a width or height that is not a number becomes 1.
Rect textBox(const Rect& frame) noexcept;
// The width a text's lines wrap at: the frame's own, not rounded like the box's, so that lines break where
// the export's do at every zoom; at least 1 like the box, and 1 for a width that is not a number.
double textWrapWidth(const Rect& frame) noexcept;

// Where an image of `imageSize` pixels lands in `box`: `fit` scales it uniformly to lie inside, `fill` to
// cover, both centred; `stretch` takes the box. An image without area takes the box.
Rect fittedImageRect(Size imageSize, const Rect& box, ImageContentMode mode) noexcept;

// The crop of an image in its box: a point p goes to c + zoom (p - c) + offset, c being the box's centre and
// zoom the transform's scale raised to at least 0.01 (NaN counts as 0.01); the offset is not zoomed.
Transform2D imageCropTransform(const Rect& box, const ImageTransform& transform) noexcept;

// A radial gradient's end radius in the drawing space: at least 1 page point (NaN counts as 1), then
// multiplied by the drawing scale, so the gradient keeps its extent at every zoom.
double radialGradientRadius(double radius, double drawingScale) noexcept;

// An animation state on a node drawn at `frame`: the shift (transformX, transformY) times `drawingScale`,
// then the zoom and the clockwise turn about the frame's centre, which act on the shift too. Without a
// preview, the identity.
Transform2D animationPreviewTransform(const std::optional<EditorResolvedAnimationPreview>& preview,
                                      const Rect& frame, double drawingScale) noexcept;
// The factor the preview multiplies the node's opacity by: its opacity, else 1.
double animationPreviewOpacity(const std::optional<EditorResolvedAnimationPreview>& preview) noexcept;

} // namespace zentik
