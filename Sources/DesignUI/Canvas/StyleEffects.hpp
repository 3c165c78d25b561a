#pragma once

#include "DesignDocument/StyleProperties.hpp"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <vector>

class QPainter;

namespace zentik {

// The area a body within `bodyBounds` covers once the effects have wrapped it in their shadows; effects with
// an offset or blur that is not finite cast nothing.
QRectF styleEffectsBounds(const QRectF& bodyBounds, const std::vector<StyleEffect>& effects);

// Wraps the premultiplied body image in the effects' shadows, in list order, each cast by everything before
// it: the alpha of what is there so far, blurred (three box passes approximating a Gaussian of deviation
// blur / 2), tinted in the effect's colour (none where it does not read) with its alpha times the
// effect's opacity, offset by (x, y), and the image so far drawn over it. Lengths are points; the image has
// `deviceScale` pixels per point and must leave room for the shadows (styleEffectsBounds).
// The shadow a premultiplied body casts, the size of the body and not offset: its alpha blurred like a
// shadow effect's of `blur` points at `deviceScale` pixels per point, in `tint` (whose alpha it keeps).
QImage castShadow(const QImage& body, double blur, double deviceScale, const QColor& tint);

QImage applyStyleEffects(QImage body, const std::vector<StyleEffect>& effects, double deviceScale);

// Paints the shadow of a disc of `side` points centred on `center`, blurred like castShadow's by `blur` and
// moved down by `dy`, in `tint`.
void paintDiscShadow(QPainter& painter, QPointF center, double side, double blur, double dy,
                     const QColor& tint);

} // namespace zentik
