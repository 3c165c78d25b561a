#pragma once

#include <string>

namespace zentik {

// The number rule of every comment-anchor label: the value truncated toward zero, written as an integer when
// that lies in [-2^63, 2^63), else as its shortest text ("1e+300", "nan", "-inf"). Files may hold coordinates
// no integer holds, so nothing here casts a value that does not fit.
std::string anchorLabelNumber(double value);

} // namespace zentik
