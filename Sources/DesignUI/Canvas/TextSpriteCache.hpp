#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <QImage>
#include <QPoint>

#include <cstddef>
#include <string>

namespace zentik {

// What a text sprite's pixels follow wherever it is drawn: the run in page points and its pixels per page
// point and per drawing point. The pixels that could show when it was made are kept with the sprite.
struct TextSpriteKey {
    std::string text;
    Rect frame;
    double fontSize = 0;
    TextWeight weight = TextWeight::regular;
    ParsedColor color;
    TextLines lines = TextLines::wrapped;
    bool clipsToFrame = true;
    double pixelsPerPagePoint = 0;
    double deviceScale = 0;

    TextSpriteKey(const TextRun& pageRun, double pixelsPerPagePoint, double deviceScale);

    friend bool operator==(const TextSpriteKey&, const TextSpriteKey&) = default;
};

struct TextSpriteKeyHash {
    std::size_t operator()(const TextSpriteKey& key) const noexcept;
};

// A drawn text: its pixels and where their top-left pixel stands among the drawing's device pixels; a null
// image where nothing of the text can show. It was made for the pixels `visiblePixels` could show; when the
// text lay whole within them (`whole`), it holds every pixel of the text and serves wherever it is drawn.
struct TextSpriteImage {
    QImage image;
    QPoint origin;
    Rect visiblePixels;
    bool whole = false;

    // Whether the sprite draws what a sprite made for `visible` would.
    bool serves(const Rect& visible) const { return whole || visiblePixels == visible; }
};

// The bytes a kept sprite holds: its pixels and its key's text.
std::size_t textSpriteBytes(const TextSpriteKey& key, const TextSpriteImage& sprite);

// The sprites of the texts drawn, so that a text drawn again in the same place at the same scale is not laid
// out and rasterised again.
using TextSpriteCache = ByteBudgetCache<TextSpriteKey, TextSpriteImage, TextSpriteKeyHash>;

} // namespace zentik
