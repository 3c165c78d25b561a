#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/TextSpriteCache.hpp"

#include <QPainter>
#include <QRectF>

#include <optional>

namespace zentik {

class TextSpriteHelpers;

// Draws a text run (frame and size in the painter's points, which are `renderScale` per page point, as the
// commands were scaled) with the export's text painter: the lines are formed in page points, so they break
// where the export's do at every zoom, and drawn at `deviceScale` pixels per point into a cairo surface that
// a premultiplied QImage wraps as it is. That surface covers only what the painter drew there that can show,
// single lines and long words past the frame's right edge included. The sprite is kept in `sprites` and
// drawn from there while the run and the scales stay the same: wherever it is drawn when the text lay whole
// within the pixels it was made for (a tile then takes the sprite a whole frame made), else only where the
// same pixels can show.
// A sprite the cache lacks is taken from `helpers` where one of them made it.
void drawTextSprite(QPainter& painter, TextLinesPainter& textPainter, TextSpriteCache& sprites,
                    TextSpriteHelpers* helpers, const TextRun& run, double deviceScale, double renderScale);
// The sprite `drawTextSprite` draws for the run where `visibleInPoints` of the painter's points can show,
// found, taken or made as it does; a null image where nothing of the text can show.
TextSpriteImage textSpriteOf(TextLinesPainter& textPainter, TextSpriteCache& sprites,
                             TextSpriteHelpers* helpers, const TextRun& run, const QRectF& visibleInPoints,
                             double deviceScale, double renderScale);

// What the sprite of a run drawn where `visibleInPoints` of the painter's points can show is made from: the
// run in page points, the device pixels that can show, and the scales.
struct TextSpriteOrder {
    TextRun pageRun;
    QRectF visible;
    double pixelsPerPagePoint = 0;
    double deviceScale = 0;

    TextSpriteKey key() const { return TextSpriteKey(pageRun, pixelsPerPagePoint, deviceScale); }
    // Whether the sprite made can be kept and found again: the pixels that can show are finite.
    bool keeps() const;
    // Whether `sprite`, made for the same key, draws what this order's would.
    bool isServedBy(const TextSpriteImage& sprite) const;
};

// The order for a run as `drawTextSprite` draws it; none where the scales draw nothing.
std::optional<TextSpriteOrder> textSpriteOrder(const TextRun& run, const QRectF& visibleInPoints,
                                               double deviceScale, double renderScale);
// Lays the order's run out and rasterises what of it can show. Touches nothing but `textPainter`.
TextSpriteImage madeTextSprite(TextLinesPainter& textPainter, const TextSpriteOrder& order);

} // namespace zentik
