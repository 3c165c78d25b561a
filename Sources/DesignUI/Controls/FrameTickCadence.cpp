/*
 * Picks each tick's wait from its index alone, keeping no state.
 */
#include "DesignUI/Controls/FrameTickCadence.hpp"

namespace zentik {

std::chrono::milliseconds frameTickInterval(std::uint64_t tickIndex) noexcept {
    return std::chrono::milliseconds(tickIndex % 3 == 2 ? 16 : 17);
}

} // namespace zentik
