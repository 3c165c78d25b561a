#pragma once

#include "DesignUI/Theme/DesignEditorTheme.hpp"

#include <QColor>

class QPainter;
class QRect;
class QRegion;

namespace zentik {

// The colour of the backdrop grid's lines, translucent over the canvas backdrop.
QColor backdropGridLineColor(const DesignEditorTheme& theme);

// Fills the `exposed` part of `area` with the canvas backdrop and the grid of GridBackground's cells over it,
// each line one point wide: the pixels of stroking the lines with an aliased pen, crossings blended twice.
// Only opaque rectangles are filled, which Qt writes straight into memory: a stroke is blended span by span,
// and Qt hands every blend of more than about 96 spans to its thread pool and waits for it.
void paintCanvasBackdrop(QPainter& painter, const QRect& area, const QRegion& exposed,
                         const DesignEditorTheme& theme);

} // namespace zentik
