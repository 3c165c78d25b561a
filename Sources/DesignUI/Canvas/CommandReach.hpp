#pragma once

#include "DesignRendering/RenderCommand.hpp"
#include "DuzaziDurOred/Playback/AnimationPlayback.hpp"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace zentik {

// The area a command, already scaled to the drawing space, may draw on: a shape's body with its stroke and
// shadows, an image's box, and for a text its box widened to an em per byte of text, since a single line or
// a long word may pass the box's right edge, and, where `textRunsBelowBox` (its height hugs), deepened to
// two ems per byte, since its lines run below the box (the text painter then measures what it covers); all
// of it moved by the animation preview. Drawing may skip a command whose reach misses the exposed area.
QRectF commandReach(const RenderCommand& command,
                    const std::optional<EditorResolvedAnimationPreview>& preview, double renderScale,
                    bool textRunsBelowBox = false);

// Where a command in page points may draw at every scale: an area that scales with the drawing, grown by a
// margin of drawing points that does not (antialiasing, a text box rounded to whole points, the point each
// shadow keeps to spare). It holds the reach `commandReach` gives at any scale, so a zoom needs no new one.
struct PageReach {
    // In page points; none when the command enters no tile: its frame is not finite.
    std::optional<QRectF> area;
    double margin = 0;

    // The reach in the drawing space at `renderScale` drawing points per page point; empty where it enters
    // no tile: not placed, not finite, or beyond the surface's reach.
    QRectF at(double renderScale) const;

    // Exact, unlike QRectF's, which allows for rounding: the grid index must hold the reach culling tests.
    friend bool operator==(const PageReach& left, const PageReach& right);
};

// The reach of `command`, in page points, drawn with `preview` and moved by `offset` page points; a text
// that runs below its box reaches as `commandReach` says.
PageReach pageReach(const RenderCommand& command,
                    const std::optional<EditorResolvedAnimationPreview>& preview, QPointF offset,
                    bool textRunsBelowBox = false);

} // namespace zentik
