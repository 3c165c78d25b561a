/*
 * Reads and writes one stored flag and signals every completed write, even one that changes
 * nothing.
 */
#include "DesignUI/Canvas/CanvasPrecisionOverlaysPreference.hpp"

namespace zentik {

bool CanvasPrecisionOverlaysPreference::isShown() const {
    return store_.boolean(key).value_or(true);
}

void CanvasPrecisionOverlaysPreference::setShown(bool shown) {
    store_.setBoolean(key, shown);
    Q_EMIT changed(shown);
}

} // namespace zentik
