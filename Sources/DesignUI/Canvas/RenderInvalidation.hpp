#pragma once

#include "DesignUI/Canvas/CanvasTileScene.hpp"
#include "DesignUI/Canvas/CommandGridIndex.hpp"

#include <QRectF>

#include <vector>

namespace zentik {

// Brings the shown `commands`, and `index` over their reaches, to the display list `next`, making again only
// the commands that changed and moving the others over. Returns the areas of the drawing space at
// `renderScale` whose pixels may differ: under the old and the new reach of each command that changed, was
// added or removed, or moved in paint order (one outside a longest common order of the two lists). Commands
// that enter no tile give no area.
std::vector<QRectF> updateTiledCommands(std::vector<TiledCommand>& commands, CommandGridIndex& index,
                                        const std::vector<SceneCommand>& next, double renderScale);

// The grid index over the commands' reaches, made whole.
CommandGridIndex gridIndexOf(const std::vector<TiledCommand>& commands);

} // namespace zentik
