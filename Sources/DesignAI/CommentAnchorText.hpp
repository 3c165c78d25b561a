#pragma once

#include "DesignFoundation/Geometry.hpp"

#include <string>

namespace zentik {

// How review comments put an anchor's position in words, for agents and people alike. Numbers are written as
// whole-or-shortest texts ("10", "20.5").

// "point x:<x> y:<y>"
std::string anchorPointText(const Point& point);
// "rect x:<x> y:<y> w:<width> h:<height>"
std::string anchorRectText(const Rect& rect);

} // namespace zentik
