#pragma once

#include "DesignUI/Canvas/CanvasTileScene.hpp"

#include <QColor>
#include <QRect>
#include <QTransform>

#include <cstddef>
#include <vector>

namespace zentik {

// Of the commands `drawn` (positions in `commands`, in paint order), those that may still change a pixel of
// `pixels`, the device pixels the drawing space maps to through `toDevice`: a command all of whose pixels
// lie under the inside of opaque fills drawn after it changes none, as each of those pixels ends up the
// colour of the fill above it whatever lay below. Only whole pixels inside a plain opaque rectangle or
// ellipse count as covered, so the pixels stay exactly those of drawing every command.
std::vector<std::size_t> commandsNotCovered(const std::vector<TiledCommand>& commands,
                                            const std::vector<std::size_t>& drawn, double renderScale,
                                            const QTransform& toDevice, const QRect& pixels);

} // namespace zentik
