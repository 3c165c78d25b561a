#pragma once

#include "DesignExporting/TextWeight.hpp"

#include <cstdint>
#include <optional>

namespace zentik {

// The canvas's weight bands, bounds inclusive: none regular; up to 299 (negative included) light; 300...499
// regular; 500...699 semibold; 700...849 bold; 850 and more black. The export's bands differ below 350 and
// above 849.
TextWeight designWeight(std::optional<std::int64_t> weight) noexcept;

} // namespace zentik
