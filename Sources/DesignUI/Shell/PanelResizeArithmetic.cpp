#include "DesignUI/Shell/PanelResizeArithmetic.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The share of `room` that `side` keeps against the centre.
double proportionalWidth(double side, double center, double room) noexcept {
    return side / std::max(side + center, 1.0) * std::max(0.0, room);
}

} // namespace

double pixelRoundedWidth(double width, double scale) noexcept {
    const double pixelsPerPoint = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    return std::round(width * pixelsPerPoint) / pixelsPerPoint;
}

EditorResolvedPanelWidths proposedResizeWidths(EditorChromePanel panel, double totalWidth,
                                               const EditorResolvedPanelWidths& start, double delta,
                                               double scale) noexcept {
    const double total = std::max(1.0, totalWidth);
    EditorResolvedPanelWidths proposal;
    if (panel == EditorChromePanel::leftSidebar) {
        proposal.leftWidth =
            pixelRoundedWidth(EditorPanelLayout::clampedLeftWidth(start.leftWidth + delta), scale);
        proposal.rightWidth = pixelRoundedWidth(
            proportionalWidth(start.rightWidth, start.centerWidth, total - proposal.leftWidth), scale);
    } else {
        proposal.rightWidth = pixelRoundedWidth(
            EditorPanelLayout::clampedRightWidth(start.rightWidth - delta, totalWidth), scale);
        proposal.leftWidth = pixelRoundedWidth(
            proportionalWidth(start.leftWidth, start.centerWidth, total - proposal.rightWidth), scale);
    }
    proposal.centerWidth = std::max(0.0, total - proposal.leftWidth - proposal.rightWidth);
    return proposal;
}

EditorResolvedPanelWidths liveResizeWidths(EditorPanelLayout layout, EditorChromePanel panel,
                                           double totalWidth, const EditorResolvedPanelWidths& start,
                                           double delta, double scale, bool isLeftCollapsed,
                                           bool isRightCollapsed) {
    const double total = std::max(1.0, totalWidth);
    const EditorResolvedPanelWidths proposal = proposedResizeWidths(panel, totalWidth, start, delta, scale);
    layout.setResolvedWidths(total, proposal.leftWidth, proposal.rightWidth);
    return layout.resolvedWidths(total, isLeftCollapsed, isRightCollapsed);
}

} // namespace zentik
