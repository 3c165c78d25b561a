#include "DuzaziDurOred/Session/Rules/AnimationPreviewTime.hpp"

#include "DuzaziDurOred/Session/Rules/AnimationSummaries.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

double clampedPreviewTime(const EditorState& state, double time) {
    const double start = std::isfinite(time) && time > 0 ? time : 0;
    // The preview lasts at least a second, so the range is never empty.
    return std::min(start, animationPreviewDuration(state));
}

} // namespace zentik
