#pragma once

#include "DesignExporting/TextLinesPainter.hpp"
#include "DesignUI/Canvas/ByteBudgetCache.hpp"

#include <QImage>
#include <QPoint>

#include <cstddef>
#include <string>

namespace zentik {

// Everything a text sprite's pixels follow: the run in page points, its pixels per page point and per
// drawing point, and the pixels that could show when it was made (the sprite covers only those).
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
    Rect visiblePixels;

    TextSpriteKey(const TextRun& pageRun, double pixelsPerPagePoint, double deviceScale,
                  const Rect& visiblePixels);

    friend bool operator==(const TextSpriteKey&, const TextSpriteKey&) = default;
};

struct TextSpriteKeyHash {
    std::size_t operator()(const TextSpriteKey& key) const noexcept;
};

// A drawn text: its pixels and where their top-left pixel stands among the drawing's device pixels; a null
// image where nothing of the text can show.
struct TextSpriteImage {
    QImage image;
    QPoint origin;
};

// The bytes a kept sprite holds: its pixels and its key's text.
std::size_t textSpriteBytes(const TextSpriteKey& key, const TextSpriteImage& sprite);

// The sprites of the texts drawn, so that a text drawn again in the same place at the same scale is not laid
// out and rasterised again.
using TextSpriteCache = ByteBudgetCache<TextSpriteKey, TextSpriteImage, TextSpriteKeyHash>;

} // namespace zentik
