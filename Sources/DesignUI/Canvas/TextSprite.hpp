#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/TextSpriteCache.hpp"

#include <QPainter>

namespace zentik {

// Draws a text run (frame and size in the painter's points, which are `renderScale` per page point, as the
// commands were scaled) with the export's text painter: the lines are formed in page points, so they break
// where the export's do at every zoom, and drawn at `deviceScale` pixels per point into a cairo surface that
// a premultiplied QImage wraps as it is. That surface covers only what the painter drew there that can show,
// single lines and long words past the frame's right edge included. The sprite is kept in `sprites` and
// drawn from there while the run and the scales stay the same: wherever it is drawn when the text lay whole
// within the pixels it was made for (a tile then takes the sprite a whole frame made), else only where the
// same pixels can show.
void drawTextSprite(QPainter& painter, TextLinesPainter& textPainter, TextSpriteCache& sprites,
                    const TextRun& run, double deviceScale, double renderScale);

} // namespace zentik
