#pragma once

#include <chrono>
#include <cstdint>

namespace zentik {

// What every frame tick passes on: exactly a sixtieth of a second, whatever time really passed, so a late
// tick slows an animation down instead of making it jump.
inline constexpr double frameTickSeconds = 1.0 / 60.0;

// The wait before tick `tickIndex` (counted from 0): 17, 17, 16 ms over and over, 50 ms for every three
// ticks, so sixty ticks take a second; a timer of 16 ms throughout would run about 4 % fast.
std::chrono::milliseconds frameTickInterval(std::uint64_t tickIndex) noexcept;

} // namespace zentik
