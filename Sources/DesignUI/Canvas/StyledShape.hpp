#pragma once

#include "DesignRendering/RenderCommand.hpp"
#include "DesignUI/Canvas/DrawContext.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zentik {

// Draws a rectangle's or an ellipse's body, the fill and then the stroke (butt caps, miter joins, centred
// on the outline, none when its width is not above 0), wrapped in the style's shadows, and all of it at the
// style's opacity as one layer. Only where shadows or a stroke under a translucent opacity make it differ is
// the layer drawn into a scratch image; otherwise each part is drawn at that opacity, a fill that blends with
// what lies below through a scratch image of the device pixels it covers. Layers with shadows and those of
// blended fills are kept in the context's caches. A box of negative width or height draws nothing.
void drawStyledShape(QPainter& painter, const QPainterPath& outline, const QRectF& box,
                     const RenderStyle& style, const DrawContext& context);

// The area such a shape may cover: its outline's bounds grown by half the stroke, then by the shadows.
QRectF styledShapeBounds(const QRectF& outlineBounds, const RenderStyle& style);

} // namespace zentik
