#pragma once

#include "Platform/PartRunner.hpp"

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <vector>

namespace zentik {

// A rendered tile's image and where its top left lies in the painter's space.
struct PlacedTileImage {
    QPointF topLeft;
    const QImage* image = nullptr;
};

// Lays the images down unscaled, each pixel as drawing every image whole would lay it. The tiles that share
// a top edge go down together a band of rows at a time, across all of them, so that a large target is
// written nearly in the order of its memory: a whole tile at a time puts each of its rows on another page of
// the target, and laid a 4K frame down about a fifth slower.
void drawTilesInBands(QPainter& painter, const std::vector<PlacedTileImage>& tiles);

// Lays the images down as drawTilesInBands does, bands of rows across the target shared out among parts that
// `runner` may run at the same time: one core cannot move a 4K frame's pixels within a frame. Each band is
// Qt's own blend of the tiles' rows into those rows of the image the painter's raster engine writes, and is
// taken only where that is all the painter itself would do: tiles unscaled at whole device pixels, source
// over at full opacity, clipped by the device's region alone. Any other painter draws as drawTilesInBands.
void drawTilesInRowParts(QPainter& painter, const std::vector<PlacedTileImage>& tiles,
                         const PartRunner& runner);

} // namespace zentik
