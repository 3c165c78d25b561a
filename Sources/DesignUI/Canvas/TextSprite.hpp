#pragma once

#include "DesignExporting/TextLinesPainter.hpp"

#include <QPainter>

namespace zentik {

// Draws a text run (frame and size in the painter's points) with the export's text painter: the text is laid
// out at `deviceScale` pixels per point into a cairo surface that a premultiplied QImage wraps as it is, and
// that surface covers only what the painter drew there that can show, single lines and long words past the
// frame's right edge included.
void drawTextSprite(QPainter& painter, TextLinesPainter& textPainter, const TextRun& run, double deviceScale);

} // namespace zentik
