#pragma once

#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"

#include <QRectF>

#include <optional>

namespace zentik {

// The area a command, already scaled to the drawing space, may draw on: a shape's body with its stroke and
// shadows, an image's box, and for a text its box widened to an em per byte of text between its top and
// bottom, since a single line or a long word may pass the box's right edge (the text painter then measures
// what it covers); all of it moved by the animation preview. Drawing may skip a command whose reach misses
// the exposed area.
QRectF commandReach(const RenderCommand& command,
                    const std::optional<EditorResolvedAnimationPreview>& preview, double renderScale);

} // namespace zentik
