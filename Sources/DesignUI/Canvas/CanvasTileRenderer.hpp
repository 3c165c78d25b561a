#pragma once

#include "DesignUI/Canvas/CanvasTileConstants.hpp"
#include "DesignUI/Canvas/CanvasTileGeometry.hpp"
#include "DesignUI/Canvas/CanvasTileScene.hpp"
#include "DesignUI/Canvas/TilePixelPool.hpp"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>

namespace zentik {

class RenderCaches;

// Renders the document layer one tile at a time, with the commands the grid index picks for the tile, and
// counts the tiles and pixels it rendered.
// Makes the image's pixels within `pixels` transparent; gives the pixels it cleared, those within the image.
QRect clearedPixels(QImage& image, const QRect& pixels);

class CanvasTileRenderer {
  public:
    // The tile as a premultiplied image of 512 x 512 device pixels at `deviceScale`, transparent where
    // nothing draws; its pixels are those a direct paint of the scene puts there.
    QImage render(const CanvasTileContent& content, CanvasTileIndex tile, double deviceScale,
                  RenderCaches& caches);
    // A tile's image at `deviceScale` with nothing rendered yet, every pixel transparent.
    QImage transparentTile(double deviceScale);
    // Renders `pixels` of the tile's held `image` again, clearing them first, and keeps its other pixels.
    // A tile rendered in bands counts as rendered with its last band, which `finishesTile` marks.
    void renderArea(QImage& image, const QRect& pixels, const CanvasTileContent& content,
                    CanvasTileIndex tile, double deviceScale, RenderCaches& caches, bool finishesTile = true);

    // The tile images out and the pixels kept for the next ones stay within `bytes` together.
    void setByteBudget(std::int64_t bytes);
    // The pixels of dropped tiles kept for the next ones.
    std::size_t sparePixelBytes() const noexcept { return pixels_.keptBytes(); }

    // Whole tiles and tiles rendered in part alike.
    std::uint64_t renderedTileCount() const noexcept { return renderedTileCount_; }
    std::uint64_t renderedPixelCount() const noexcept { return renderedPixelCount_; }
    // The commands drawn into them.
    std::uint64_t drawnCommandCount() const noexcept { return drawnCommandCount_; }

  private:
    void paintArea(QImage& image, const QRect& pixels, const CanvasTileContent& content, CanvasTileIndex tile,
                   double deviceScale, RenderCaches& caches, bool finishesTile);

    std::uint64_t renderedTileCount_ = 0;
    std::uint64_t renderedPixelCount_ = 0;
    std::uint64_t drawnCommandCount_ = 0;
    // Enough for the tiles of a 1920 x 1080 view that a zoom's settle renders while the old ones still show.
    TilePixelPool pixels_{canvasTileSize, 16, static_cast<std::size_t>(defaultCanvasTileByteBudget)};
};

} // namespace zentik
