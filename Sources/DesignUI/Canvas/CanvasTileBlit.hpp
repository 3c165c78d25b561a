#pragma once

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

} // namespace zentik
