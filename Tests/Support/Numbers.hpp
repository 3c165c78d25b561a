#pragma once

#include <limits>

namespace zentik::test_support {

// The doubles no sound value holds, for rows that feed them in.
inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace zentik::test_support
