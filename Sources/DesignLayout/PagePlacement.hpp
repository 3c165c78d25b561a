#pragma once

#include "DesignDocument/LayoutProperties.hpp"
#include "DesignFoundation/Geometry.hpp"

namespace zentik {

// Pages lie side by side on the canvas. A page's size comes from its own rules and the viewport, never from
// its content; a page without an x is placed at the page cursor, which only ever moves right.

// fixed(v) gives v; fill the viewport length clamped at 0; hug the viewport length unchanged, even negative.
double pageLength(const Dimension& dimension, double viewportLength);

// (x or the cursor, y or 0, width, height) on the canvas.
Rect pageFrame(const LayoutProperties& page, Size viewportSize, double pageCursor);

// The cursor after a page: x + width + LayoutEngine::derivedPageGap when the cursor is not beyond that, else
// the cursor as it was (a page placed further left does not pull it back).
double advancedPageCursor(double pageCursor, const Rect& pageFrame);

} // namespace zentik
