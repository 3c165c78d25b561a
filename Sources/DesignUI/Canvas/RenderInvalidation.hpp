#pragma once

#include "DesignUI/Canvas/CanvasTileScene.hpp"

#include <QRectF>

#include <vector>

namespace zentik {

// The areas of the drawing space whose pixels may differ between two command lists drawn in order, found by
// node id (a node's second command counts as its own): under the old and the new reach of each command that
// changed, was added or removed, or moved in paint order, which is one outside a longest common order of
// the two lists. Commands that enter no tile give no area.
std::vector<QRectF> invalidatedAreas(const std::vector<TiledCommand>& before,
                                     const std::vector<TiledCommand>& after);

} // namespace zentik
