/*
 * Turns a divider drag into panel widths in three stages: a proposal from the widths at the drag's
 * start, a fit that makes the sides leave the centre its minimum, and a resolve by a copy of the
 * layout. Each call starts again from the start widths and the whole translation, so rounding does
 * not build up from one movement to the next. A total width below 1 counts as 1 in the sums.
 */
#include "DesignUI/Shell/PanelResizeArithmetic.hpp"

#include <algorithm>
#include <cmath>

namespace zentik {

namespace {

// The share of `room` that `side` keeps against the centre.
double proportionalWidth(double side, double center, double room) noexcept {
    // With side 200, centre 600 and room 700 this gives 200 / 800 * 700 = 175. The floor of 1
    // prevents a division by zero when both widths are 0, and negative room gives 0.
    return side / std::max(side + center, 1.0) * std::max(0.0, room);
}

double clampedSideWidth(EditorChromePanel panel, double width, double totalWidth) {
    return panel == EditorChromePanel::leftSidebar ? EditorPanelLayout::clampedLeftWidth(width)
                                                   : EditorPanelLayout::clampedRightWidth(width, totalWidth);
}

double minimumSideWidth(EditorChromePanel panel) noexcept {
    return panel == EditorChromePanel::leftSidebar ? EditorPanelLayout::leftMin : EditorPanelLayout::rightMin;
}

// A reference into `widths`, so that the fitting can write either side with the same code.
double& sideWidth(EditorResolvedPanelWidths& widths, EditorChromePanel panel) noexcept {
    return panel == EditorChromePanel::leftSidebar ? widths.leftWidth : widths.rightWidth;
}

EditorChromePanel otherSide(EditorChromePanel panel) noexcept {
    return panel == EditorChromePanel::leftSidebar ? EditorChromePanel::inspector
                                                   : EditorChromePanel::leftSidebar;
}

} // namespace

double pixelRoundedWidth(double width, double scale) noexcept {
    const double pixelsPerPoint = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    // At scale 2 a width of 200.3 becomes 401 device pixels, which is 200.5 points.
    return std::round(width * pixelsPerPoint) / pixelsPerPoint;
}

EditorResolvedPanelWidths proposedResizeWidths(EditorChromePanel panel, double totalWidth,
                                               const EditorResolvedPanelWidths& start, double delta,
                                               double scale) noexcept {
    const double total = std::max(1.0, totalWidth);
    EditorResolvedPanelWidths proposal;
    if (panel == EditorChromePanel::leftSidebar) {
        // Moving right widens the left panel and narrows the inspector, hence the opposite signs
        // of `delta` in the two branches.
        proposal.leftWidth =
            pixelRoundedWidth(EditorPanelLayout::clampedLeftWidth(start.leftWidth + delta), scale);
        // Uses the dragged width after clamping and rounding. From 200, 700 and 300 in 1200, a
        // left panel dragged to 250 leaves 950, of which the right takes 300 / 1000, so 285.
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

EditorResolvedPanelWidths fittedResizeWidths(EditorChromePanel panel, double totalWidth,
                                             const EditorResolvedPanelWidths& proposal) {
    const double total = std::max(1.0, totalWidth);
    const double room = total - EditorPanelLayout::centerMin;
    const EditorChromePanel other = otherSide(panel);
    EditorResolvedPanelWidths fitted = proposal;
    double& dragged = sideWidth(fitted, panel);
    double& kept = sideWidth(fitted, other);
    dragged = clampedSideWidth(panel, dragged, total);
    // The kept side yields first, but its clamp can lift it above what the dragged side left, so
    // the dragged side is cut afterwards. With room 500, dragged 400 and kept 200 with a minimum
    // of 150, kept becomes 150 and dragged 350.
    kept = clampedSideWidth(other, std::min(kept, room - dragged), total);
    dragged = std::max(minimumSideWidth(panel), std::min(dragged, room - kept));
    fitted.centerWidth = std::max(0.0, total - fitted.leftWidth - fitted.rightWidth);
    return fitted;
}

EditorResolvedPanelWidths liveResizeWidths(EditorPanelLayout layout, EditorChromePanel panel,
                                           double totalWidth, const EditorResolvedPanelWidths& start,
                                           double delta, double scale, bool isLeftCollapsed,
                                           bool isRightCollapsed) {
    const double total = std::max(1.0, totalWidth);
    const bool isOtherCollapsed =
        panel == EditorChromePanel::leftSidebar ? isRightCollapsed : isLeftCollapsed;
    const EditorResolvedPanelWidths proposal = proposedResizeWidths(panel, totalWidth, start, delta, scale);
    // A collapsed side needs no room beside the centre, so it must not limit the dragged one.
    const EditorResolvedPanelWidths fitted =
        isOtherCollapsed ? proposal : fittedResizeWidths(panel, totalWidth, proposal);
    layout.setResolvedWidths(total, fitted.leftWidth, fitted.rightWidth);
    return layout.resolvedWidths(total, isLeftCollapsed, isRightCollapsed);
}

} // namespace zentik
