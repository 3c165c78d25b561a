#pragma once

#include "DesignAnimation/AnimationEasing.hpp"
#include "DesignFoundation/Geometry.hpp"

#include <cstddef>

namespace zentik {

// The rules of the easing curve editor and its control-point fields, in the editor's coordinates (y grows
// downwards). The plot shows x from 0 to 1 and y from -0.5 to 1.5, so overshooting curves stay inside it.

// The control points an easing is drawn and edited with: linear is the straight curve (0, 0, 1, 1).
BezierControlPoints bezierPoints(const AnimationEasing& easing);

// The plot: the editor's bounds inset by 12 left and right and 16 top and bottom.
Rect bezierPlotRect(Size bounds);
// Where a value point is drawn: x held within 0 ... 1, y within -0.5 ... 1.5.
Point bezierPlotPoint(const Rect& plot, double x, double y);

// Which of the two handles: the first moves (x1, y1), the second (x2, y2).
enum class BezierHandleIndex { first, second };

// The value point a pointer location stands for, held within the plot's x 0 ... 1 and y -0.5 ... 1.5.
Point bezierValueAt(const Rect& plot, Point pointer);
// The curve with the handle moved to the pointer: always a custom Bezier, a named easing starting from its
// own points.
AnimationEasing easingWithHandleAt(const AnimationEasing& easing, BezierHandleIndex handle, const Rect& plot,
                                   Point pointer);

// The control-point fields x1, y1, x2, y2 by index 0 ... 3.
double bezierPointValue(const BezierControlPoints& points, std::size_t index);
// The curve with the field's value written: x values held within 0 ... 1, y values within -1 ... 2.
AnimationEasing easingWithFieldValue(const AnimationEasing& easing, std::size_t index, double value);

} // namespace zentik
