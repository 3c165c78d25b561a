/*
 * Hands out the waiting Git tracking root once, emptying the slot as it does.
 */
#include "DuzaziDurOred/Session/Road/WorkspaceTracking.hpp"

#include <utility>

namespace zentik {

std::optional<std::filesystem::path> WorkspaceTracking::takePendingGitTracking() noexcept {
    return std::exchange(pendingGitTrackingRoot_, std::nullopt);
}

} // namespace zentik
